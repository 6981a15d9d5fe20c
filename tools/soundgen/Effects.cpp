// Sound effects and the two level jingles.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/Clips.hpp"
#include "tools/soundgen/Instruments.hpp"

namespace hs::soundgen {
namespace {

constexpr double kTargetDb = -3.0;

// DC removal, short fades against clicks, and the common peak level.
Buffer Finish(Buffer b, double fadeIn = 0.002, double fadeOut = 0.02) {
    OnePole dc;
    for (float& v : b) v = static_cast<float>(dc.High(v, 20.0));
    FadeIn(b, fadeIn);
    FadeOut(b, fadeOut);
    Normalize(b, kTargetDb);
    return b;
}

// Soft saturation for clicks and ticks: they are over in milliseconds, so at the common peak level
// they would sound much quieter than the other effects.
Buffer Denser(Buffer b, double drive) {
    Normalize(b, 0.0);
    for (float& v : b) v = static_cast<float>(std::tanh(drive * v) / std::tanh(drive));
    return b;
}

Buffer AddReverb(const Buffer& dry, double wet, double room = 0.6) {
    Reverb reverb(room, 0.4);
    Buffer out(dry.size());
    for (size_t i = 0; i < dry.size(); ++i)
        out[i] = static_cast<float>(dry[i] + wet * reverb.Process(dry[i]));
    return out;
}

double Time(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A rubbing hinge: a train of stick-slip impulses at a wandering rate, ringing a few wood resonances.
// The creak is brought to an RMS level of its own (`level`), since the resonators' output depends on
// the rate and an impulse train is far peakier than it sounds loud.
void Creak(Buffer& out, double start, double length, double rateFrom, double rateTo, const double (&modes)[3],
           double level, uint64_t seed) {
    Buffer creak = MakeBuffer(length);
    Rng rng(seed);
    Resonator r[3];
    for (int k = 0; k < 3; ++k) r[k].Set(modes[k], modes[k] * 0.03);
    double phase = 0.0;
    double wobble = 0.0;
    size_t n = creak.size();
    for (size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        wobble += (rng.Bipolar() * 0.5 - wobble) * 0.002;
        double rate =
            rateFrom + (rateTo - rateFrom) * u + 25.0 * std::sin(kTwoPi * 1.7 * u * length) + 40.0 * wobble;
        phase += std::max(rate, 20.0) / kRate;
        double impulse = 0.0;
        if (phase >= 1.0) {
            phase -= 1.0;
            impulse = 0.6 + 0.4 * rng.Uniform();
        }
        double y = r[0].Process(impulse) * 1.0 + r[1].Process(impulse) * 0.7 + r[2].Process(impulse) * 0.35;
        double env = std::sin(kPi * u);
        env *= 0.7 + 0.3 * std::sin(kTwoPi * 3.1 * u * length + 1.0);
        creak[i] = static_cast<float>(y * env);
    }
    double sum = 0.0;
    for (float v : creak) sum += static_cast<double>(v) * v;
    double rms = std::sqrt(sum / static_cast<double>(n));
    if (rms > 0.0) MixAt(out, creak, Frames(start), level / rms);
}

// A knock on a wooden body: a short excitation through two or three damped modes.
void Knock(Buffer& out, double at, double gain, const double (&modes)[3], double tau, uint64_t seed) {
    Rng rng(seed);
    auto first = static_cast<size_t>(Frames(at));
    size_t n = static_cast<size_t>(Frames(tau * 8.0));
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = Time(i);
        double x = 0.0;
        for (int k = 0; k < 3; ++k) x += std::sin(kTwoPi * modes[k] * t) * std::exp(-t / (tau / (1.0 + k)));
        double noise = rng.Bipolar() * std::exp(-t / 0.004) * 0.5;
        out[first + i] += static_cast<float>((x + noise) * gain * std::min(1.0, t / 0.0008));
    }
}

void Thud(Buffer& out, double at, double gain, uint64_t seed) {
    Rng rng(seed);
    OnePole low;
    auto first = static_cast<size_t>(Frames(at));
    size_t n = static_cast<size_t>(Frames(0.45));
    double phase = 0.0;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = Time(i);
        phase += (55.0 + 40.0 * std::exp(-t / 0.02)) / kRate;
        double body = std::sin(kTwoPi * phase) * Strike(t, 0.002, 0.09);
        double noise = low.Low(rng.Bipolar(), 500.0) * Strike(t, 0.001, 0.03) * 1.5;
        double latch = (t < 0.004 ? rng.Bipolar() : 0.0) * 0.4;
        out[first + i] += static_cast<float>((body + noise + latch) * gain);
    }
}

// A short metallic ping (bell, coin, chime) of decaying inharmonic partials.
void Ping(Buffer& out, double at, double hz, double gain, double tau, const double (&ratios)[4]) {
    auto first = static_cast<size_t>(Frames(at));
    size_t n = static_cast<size_t>(Frames(tau * 7.0));
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = Time(i);
        double x = 0.0;
        for (int k = 0; k < 4; ++k) {
            if (hz * ratios[k] > kRate * 0.45) continue;
            x += std::sin(kTwoPi * hz * ratios[k] * t) * std::exp(-t * (1.0 + k * 0.8) / tau) / (1.0 + k);
        }
        out[first + i] += static_cast<float>(x * gain * std::min(1.0, t / 0.001));
    }
}

}  // namespace

Buffer ButtonClick() {
    Rng rng(11);
    Svf hp;
    Buffer b = MakeBuffer(0.09);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Time(i);
        phase += (1300.0 + 900.0 * std::exp(-t / 0.01)) / kRate;
        double tone = std::sin(kTwoPi * phase) * Strike(t, 0.0005, 0.012);
        double tick = hp.Process(rng.Bipolar(), 4000.0, 0.7).high * std::exp(-t / 0.002) * 0.5;
        double body = std::sin(kTwoPi * 600.0 * t) * std::exp(-t / 0.008) * 0.3;
        b[i] = static_cast<float>(tone + tick + body);
    }
    return Finish(b, 0.0005, 0.01);
}

Buffer DoorOpen() {
    Buffer b = MakeBuffer(1.6);
    const double modes[3] = {520.0, 1150.0, 2400.0};
    Creak(b, 0.02, 1.05, 70.0, 160.0, modes, 0.12, 21);
    Thud(b, 1.12, 0.9, 22);
    return Finish(AddReverb(b, 0.12), 0.005, 0.08);
}

Buffer CabinetDoor() {
    Buffer b = MakeBuffer(0.75);
    const double creakModes[3] = {950.0, 2100.0, 3300.0};
    Creak(b, 0.0, 0.3, 220.0, 320.0, creakModes, 0.1, 31);
    const double wood[3] = {230.0, 540.0, 1210.0};
    Knock(b, 0.33, 0.8, wood, 0.05, 32);
    const double click[3] = {2900.0, 4300.0, 6100.0};
    Knock(b, 0.335, 0.25, click, 0.006, 33);
    return Finish(AddReverb(b, 0.1), 0.003, 0.05);
}

Buffer CashRegister() {
    Rng rng(41);
    Buffer b = MakeBuffer(1.35);
    // The lever's click, then the bell.
    Svf hp;
    for (size_t i = 0; i < static_cast<size_t>(Frames(0.012)); ++i) {
        b[i] += static_cast<float>(hp.Process(rng.Bipolar(), 3000.0, 0.7).high * 0.5 *
                                   std::exp(-Time(i) / 0.003));
    }
    const double bell[4] = {1.0, 2.32, 4.25, 6.63};
    Ping(b, 0.04, 1850.0, 0.7, 0.35, bell);
    // The drawer rolls out on its rails, rattling, and stops with a thunk and a shiver of coins.
    Svf rails;
    OnePole rumble;
    auto start = static_cast<size_t>(Frames(0.12));
    auto end = static_cast<size_t>(Frames(0.55));
    for (size_t i = start; i < end; ++i) {
        double u = static_cast<double>(i - start) / static_cast<double>(end - start);
        double rattle = std::pow(0.55 + 0.45 * std::sin(kTwoPi * 38.0 * Time(i)), 2.0);
        double x = rails.Process(rng.Bipolar(), 900.0 + 300.0 * u, 1.2).band * rattle * 0.8 +
                   rumble.Low(rng.Bipolar(), 180.0) * 1.5;
        b[i] += static_cast<float>(1.6 * x * (0.3 + 0.7 * u) * std::min(1.0, u * 10.0));
    }
    Thud(b, 0.55, 0.7, 42);
    const double coin[4] = {1.0, 1.61, 2.43, 3.1};
    for (int k = 0; k < 4; ++k)
        Ping(b, 0.57 + 0.03 * k + 0.01 * rng.Uniform(), rng.Range(3800.0, 5600.0), 0.12, 0.05, coin);
    return Finish(AddReverb(b, 0.1), 0.001, 0.1);
}

Buffer Swipe() {
    Rng rng(51);
    Svf band;
    Buffer b = MakeBuffer(0.42);
    double length = Time(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double u = Time(i) / length;
        double cutoff = 350.0 * std::pow(4500.0 / 350.0, u);
        double env = std::pow(std::sin(kPi * std::pow(u, 0.8)), 2.0);
        b[i] = static_cast<float>(band.Process(rng.Bipolar(), cutoff, 1.4).band * env);
    }
    return Finish(b, 0.005, 0.03);
}

Buffer KeyPress() {
    Rng rng(61);
    Buffer b = MakeBuffer(0.06);
    Resonator r1, r2;
    r1.Set(2400.0, 300.0);
    r2.Set(4100.0, 500.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Time(i);
        double hit = t < 0.0015 ? rng.Bipolar() : 0.0;
        double noise = rng.Bipolar() * std::exp(-t / 0.003) * 0.3;
        double thock = std::sin(kTwoPi * 320.0 * t) * std::exp(-t / 0.01) * 0.4;
        b[i] = static_cast<float>(r1.Process(hit) * 3.0 + r2.Process(hit) * 2.0 + noise + thock);
    }
    return Finish(Denser(b, 2.0), 0.0005, 0.01);
}

Buffer ClockTicking() {
    // One second holding a tick and a tock, so requests repeated every second keep the beat.
    Buffer b = MakeBuffer(1.0);
    const double tick[3] = {3300.0, 5200.0, 7400.0};
    const double tock[3] = {2100.0, 3500.0, 5100.0};
    Knock(b, 0.001, 0.6, tick, 0.008, 71);
    Knock(b, 0.501, 0.75, tock, 0.011, 72);
    return Finish(AddReverb(Denser(b, 3.0), 0.08, 0.3), 0.0005, 0.02);
}

Buffer Done() {
    Buffer b = MakeBuffer(1.0);
    MixAt(b, Bell(MidiToHz(84), 0.15, 0.8), 0);             // C6
    MixAt(b, Bell(MidiToHz(91), 0.35, 0.9), Frames(0.15));  // G6
    return Finish(AddReverb(b, 0.15), 0.001, 0.15);
}

Buffer LiquidPour() {
    Rng rng(81);
    Buffer b = MakeBuffer(2.2);
    double length = Time(b.size());
    Svf stream;
    OnePole body;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Time(i);
        double flow = std::min(1.0, t / 0.15) * std::min(1.0, (length - t) / 0.4);
        double x = stream.Process(rng.Bipolar(), 700.0 + 200.0 * std::sin(kTwoPi * 3.0 * t), 0.9).band;
        b[i] = static_cast<float>((x * 0.5 + body.Low(rng.Bipolar(), 250.0) * 0.8) * flow * 0.5);
    }
    // Bubbles: short rising sine chirps, higher as the vessel fills.
    for (int k = 0; k < 110; ++k) {
        double at = rng.Range(0.08, 1.9);
        double f0 = rng.Range(450.0, 900.0) * (1.0 + 0.5 * at / 1.9);
        double tau = rng.Range(0.01, 0.03);
        double gain = rng.Range(0.2, 0.6);
        auto first = static_cast<size_t>(Frames(at));
        double phase = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(Frames(tau * 5.0)) && first + i < b.size(); ++i) {
            double t = Time(i);
            phase += f0 * (1.0 + 3.0 * t / (tau * 5.0)) / kRate;
            b[first + i] += static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / tau) * gain *
                                               std::min(1.0, t / 0.001));
        }
    }
    return Finish(b, 0.02, 0.2);
}

Buffer PowerUp() {
    Buffer b = MakeBuffer(1.0);
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};  // C major, rising two octaves
    for (int k = 0; k < 7; ++k) {
        double gate = k == 6 ? 0.35 : 0.06;
        MixAt(b, SquareLead(MidiToHz(notes[k]), gate, 0.5 + 0.07 * k), Frames(0.065 * k));
        MixAt(b, Bell(MidiToHz(notes[k] + 12), 0.02, 0.15), Frames(0.065 * k));
    }
    return Finish(AddReverb(b, 0.15), 0.001, 0.1);
}

Buffer CoinsCount() {
    Buffer b = MakeBuffer(1.25);
    const double coin[4] = {1.0, 2.0, 3.0, 4.0};
    for (int k = 0; k < 15; ++k) {
        double at = 0.07 * k;
        double hz = (k % 2 == 0 ? MidiToHz(91) : MidiToHz(96)) * (1.0 + 0.003 * k);
        double gain = 0.8 - 0.02 * k;
        Ping(b, at, hz, gain, 0.035, coin);
        Ping(b, at + 0.02, hz * 1.335, gain * 0.6, 0.03, coin);
    }
    return Finish(AddReverb(b, 0.1, 0.3), 0.001, 0.1);
}

Buffer LevelComplete() {
    Buffer b = MakeBuffer(2.3);
    const int arpeggio[] = {60, 64, 67, 72};
    for (int k = 0; k < 4; ++k) {
        MixAt(b, Brass(MidiToHz(arpeggio[k]), 0.1, 0.7), Frames(0.12 * k));
        MixAt(b, Bell(MidiToHz(arpeggio[k] + 24), 0.05, 0.2), Frames(0.12 * k));
    }
    const int chord[] = {60, 64, 67, 72, 76};
    for (int note : chord) MixAt(b, Brass(MidiToHz(note), 1.15, 0.45), Frames(0.5));
    MixAt(b, Bell(MidiToHz(96), 0.4, 0.3), Frames(0.5));
    MixAt(b, SoftBass(MidiToHz(36), 1.15, 0.9), Frames(0.5));
    MixAt(b, Kick(0.6), Frames(0.5));
    MixAt(b, HiHat(0.4, true, 91), Frames(0.5));
    return Finish(AddReverb(b, 0.25, 0.7), 0.002, 0.3);
}

Buffer LevelFail() {
    Buffer b = MakeBuffer(2.3);
    // C minor falling: C5, G4, Eb4, then a long C4 that droops a semitone.
    const int notes[] = {72, 67, 63};
    for (int k = 0; k < 3; ++k) MixAt(b, Brass(MidiToHz(notes[k]), 0.26, 0.6), Frames(0.32 * k));
    Buffer last = MakeBuffer(1.25);
    Osc a, c;
    Svf filter;
    for (size_t i = 0; i < last.size(); ++i) {
        double t = Time(i);
        double bend = std::pow(2.0, -std::min(1.0, std::max(0.0, t - 0.5) / 0.6) / 12.0);
        double hz = MidiToHz(60) * bend * (1.0 + 0.006 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4));
        double env = Adsr(t, 1.0, 0.04, 0.2, 0.8, 0.25);
        double x = a.Saw(hz * 0.998) + c.Saw(hz * 1.002);
        last[i] = static_cast<float>(filter.Process(x, 500.0 + 1500.0 * env, 0.8).low * env * 0.3);
    }
    MixAt(b, last, Frames(0.96));
    for (int note : {48, 51, 55}) MixAt(b, Pad(MidiToHz(note), 0.9, 0.5), Frames(0.96));
    return Finish(AddReverb(b, 0.25, 0.7), 0.002, 0.3);
}

}  // namespace hs::soundgen
