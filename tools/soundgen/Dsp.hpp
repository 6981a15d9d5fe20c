#pragma once
// Signal building blocks for the sound synthesiser: mono float buffers at 44.1 kHz, a seeded noise
// source, oscillators, envelopes, filters, a small reverb and the 16-bit WAV writer. Everything is
// deterministic: the same program writes the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace hs::soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

inline int64_t Frames(double seconds) {
    return static_cast<int64_t>(seconds * kRate + 0.5);
}
inline Buffer MakeBuffer(double seconds) {
    return Buffer(static_cast<size_t>(Frames(seconds)), 0.0f);
}
double MidiToHz(double note);

// xorshift64*: small, fast and identical everywhere.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint64_t state;
};

// Band-limited oscillators (PolyBLEP) with their own phase.
class Osc {
  public:
    double Sine(double hz);
    double Saw(double hz);
    double Square(double hz, double width = 0.5);
    double Triangle(double hz);
    double phase = 0.0;  // 0..1

  private:
    double Advance(double hz);
};

// Zero-delay state-variable filter; cutoff and resonance may change every sample.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q);

  private:
    double ic1 = 0.0, ic2 = 0.0;
};

// Two-pole resonator normalised to unity gain at 0 Hz, as in cascade formant synthesis
// (formants, modal bodies, knocks).
class Resonator {
  public:
    void Set(double hz, double bandwidthHz);
    double Process(double x);

  private:
    double a = 0.0, b = 0.0, c = 0.0, y1 = 0.0, y2 = 0.0;
};

// One-pole low- and high-pass, for gentle tilts and DC removal.
class OnePole {
  public:
    double Low(double x, double cutoffHz);
    double High(double x, double cutoffHz);

  private:
    double z = 0.0;
};

// Schroeder-style mono reverb (parallel combs into series all-passes).
class Reverb {
  public:
    explicit Reverb(double roomSize = 0.8, double damping = 0.3);
    double Process(double x);

  private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double filter = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    double feedback, damping;
};

// Attack-decay-sustain-release value at time t for a note held `gate` seconds.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);
// Rises over `attack` seconds, then decays exponentially with time constant `tau`.
double Strike(double t, double attack, double tau);

// Adds `src` into `dst` starting at frame `at` (clipped to dst).
void MixAt(Buffer& dst, const Buffer& src, int64_t at, double gain = 1.0);
// Adds `src` into `dst` starting at frame `at`, wrapping past the end back to the start (loops).
void MixWrapped(Buffer& dst, const Buffer& src, int64_t at, double gain = 1.0);
void FadeIn(Buffer& b, double seconds);
void FadeOut(Buffer& b, double seconds);
double Peak(const Buffer& b);
void Normalize(Buffer& b, double peakDb);
// Runs a stateful per-sample process over a loop three times and keeps the last pass, so filter and
// reverb tails continue across the loop point as they would when the loop repeats.
template <typename F>
Buffer ProcessLooped(const Buffer& loop, F&& process) {
    Buffer out(loop.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < loop.size(); ++i) out[i] = static_cast<float>(process(loop[i]));
    }
    return out;
}

bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace hs::soundgen
