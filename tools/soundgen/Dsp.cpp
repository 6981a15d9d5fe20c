/*
 * Generates and shapes sound one sample at a time, then finishes it as whole buffers. The
 * oscillators, filters and reverb carry state from call to call, so separate voices need separate
 * objects, called once per sample in time order. The envelopes keep no state and depend only on
 * the time passed in. Mixing, fades and normalising change a buffer in place, and the WAV writer
 * clips what still lies outside -1..1.
 */
#include "tools/soundgen/Dsp.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hs::soundgen {

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The shifts can't turn a nonzero state into zero, but a zero state would stay zero for good.
uint64_t Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so 1.0 is never
// reached.
double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// Smooths a jump over the sample on either side of the phase wrap. At t = 0 it gives -1, which
// lifts the saw's raw -1 to 0, the middle of its jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Osc::Advance(double hz) {
    double dt = hz / kRate;
    phase += dt;
    phase -= std::floor(phase);
    return dt;
}

double Osc::Sine(double hz) {
    double v = std::sin(kTwoPi * phase);
    Advance(hz);
    return v;
}

double Osc::Saw(double hz) {
    // The cap keeps the two correction windows in PolyBlep from overlapping; the phase still
    // advances by the uncapped step.
    double dt = std::min(hz / kRate, 0.5);
    double v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    Advance(hz);
    return v;
}

double Osc::Square(double hz, double width) {
    double dt = std::min(hz / kRate, 0.5);
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // Moves the falling edge to phase 0, where PolyBlep expects a jump: with width 0.25, phase
    // 0.25 becomes 1.0 and wraps to 0.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    Advance(hz);
    return v;
}

double Osc::Triangle(double hz) {
    double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    Advance(hz);
    return v;
}

Svf::Out Svf::Process(double x, double cutoffHz, double q) {
    // The clamp stays below half the sample rate, where the tangent would blow up.
    double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return Out{v2, v1, x - k * v1 - v2};
}

void Resonator::Set(double hz, double bandwidthHz) {
    double r = std::exp(-kPi * bandwidthHz / kRate);
    c = -r * r;
    b = 2.0 * r * std::cos(kTwoPi * hz / kRate);
    // Makes a constant input settle at its own value, since y = a * x / (1 - b - c).
    a = 1.0 - b - c;
}

double Resonator::Process(double x) {
    double y = a * x + b * y1 + c * y2;
    y2 = y1;
    y1 = y;
    return y;
}

// Low and High share z, so calling both on one object would advance the filter twice per sample.
double OnePole::Low(double x, double cutoffHz) {
    double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    z += k * (x - z);
    return z;
}

double OnePole::High(double x, double cutoffHz) {
    return x - Low(x, cutoffHz);
}

// A room size of 0..1 maps to a feedback of 0.7..0.98; at 1 or more the combs would never die
// away.
Reverb::Reverb(double roomSize, double damping) : feedback(0.7 + 0.28 * roomSize), damping(damping) {
    for (int length : {1557, 1617, 1491, 1422, 1277, 1356})
        combs.push_back(Comb{std::vector<double>(length)});
    for (int length : {556, 441, 341}) allPasses.push_back(AllPass{std::vector<double>(length)});
}

double Reverb::Process(double x) {
    double sum = 0.0;
    for (Comb& c : combs) {
        // Reads the oldest sample before overwriting it, so the result holds only delayed sound
        // and the caller must mix in the dry signal.
        double out = c.line[c.pos];
        c.filter = out * (1.0 - damping) + c.filter * damping;
        c.line[c.pos] = x + c.filter * feedback;
        c.pos = (c.pos + 1) % c.line.size();
        sum += out;
    }
    double y = sum / static_cast<double>(combs.size());
    for (AllPass& a : allPasses) {
        double buffered = a.line[a.pos];
        a.line[a.pos] = y + buffered * 0.5;
        a.pos = (a.pos + 1) % a.line.size();
        y = buffered - y;
    }
    return y;
}

double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    double r = t - gate;
    if (r >= release) return 0.0;
    // Releases from the level reached at the gate, so short notes don't jump: attack 0.1 and gate
    // 0.05 release from 0.5.
    return held(gate) * (1.0 - r / release);
}

double Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void MixAt(Buffer& dst, const Buffer& src, int64_t at, double gain) {
    for (size_t i = 0; i < src.size(); ++i) {
        int64_t j = at + static_cast<int64_t>(i);
        if (j < 0) continue;
        if (j >= static_cast<int64_t>(dst.size())) break;
        dst[static_cast<size_t>(j)] += static_cast<float>(src[i] * gain);
    }
}

void MixWrapped(Buffer& dst, const Buffer& src, int64_t at, double gain) {
    auto n = static_cast<int64_t>(dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
        // The remainder of a negative number is negative, hence the second step: with n = 100,
        // frame -3 becomes 97. dst must not be empty if src has samples.
        int64_t j = ((at + static_cast<int64_t>(i)) % n + n) % n;
        dst[static_cast<size_t>(j)] += static_cast<float>(src[i] * gain);
    }
}

void FadeIn(Buffer& b, double seconds) {
    auto n = std::min<int64_t>(Frames(seconds), static_cast<int64_t>(b.size()));
    for (int64_t i = 0; i < n; ++i) {
        b[static_cast<size_t>(i)] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

void FadeOut(Buffer& b, double seconds) {
    auto n = std::min<int64_t>(Frames(seconds), static_cast<int64_t>(b.size()));
    auto size = static_cast<int64_t>(b.size());
    for (int64_t i = 0; i < n; ++i) {
        double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n);
        b[static_cast<size_t>(size - 1 - i)] *= static_cast<float>(g);
    }
}

double Peak(const Buffer& b) {
    double p = 0.0;
    for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void Normalize(Buffer& b, double peakDb) {
    double p = Peak(b);
    // Silence has no peak to scale by and would divide by zero.
    if (p <= 0.0) return;
    double g = std::pow(10.0, peakDb / 20.0) / p;
    for (float& v : b) v = static_cast<float>(v * g);
}

namespace {

void Put16(std::FILE* f, uint16_t v) {
    unsigned char bytes[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    std::fwrite(bytes, 1, 2, f);
}

void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    auto dataBytes = static_cast<uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (float v : b) {
        long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    bool ok = std::ferror(f) == 0;
    // fclose comes first so that the file is closed even after a write error, and its own result
    // catches a failed final flush.
    return std::fclose(f) == 0 && ok;
}

}  // namespace hs::soundgen
