// The knife game's sounds: a throw's whoosh, the thunk of a knife biting wood, a coin's ding, the clang of
// a knife glancing off steel, the stage jingle, the boss's blast, the unlock fanfare and the game's loop.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/Clips.hpp"
#include "tools/soundgen/Instruments.hpp"

namespace hs::soundgen {
namespace {

constexpr double kLevelDb = -3.0;

Buffer Finished(Buffer b, double fadeOut = 0.02) {
    OnePole dc;
    for (float& v : b) v = static_cast<float>(dc.High(v, 20.0));
    FadeIn(b, 0.002);
    FadeOut(b, fadeOut);
    Normalize(b, kLevelDb);
    return b;
}

double At(size_t i) {
    return static_cast<double>(i) / kRate;
}

}  // namespace

Buffer KnifeThrow() {
    // Band-passed noise sweeping up, as air torn by a blade.
    Buffer b = MakeBuffer(0.22);
    Rng rng(71);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = At(i) / 0.22;
        const double env = std::sin(kPi * std::min(1.0, t * 1.3)) * (1.0 - 0.3 * t);
        b[i] = static_cast<float>(f.Process(rng.Bipolar(), 900.0 + 3800.0 * t, 2.5).band * env);
    }
    return Finished(b);
}

Buffer KnifeHit() {
    // A short low thud with a woody knock on top.
    Buffer b = MakeBuffer(0.25);
    Osc body;
    Rng rng(72);
    Resonator wood[2];
    wood[0].Set(520.0, 40.0);
    wood[1].Set(1240.0, 90.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = At(i);
        const double thud = body.Sine(160.0 - 90.0 * std::min(1.0, t / 0.08)) * std::exp(-t / 0.05);
        const double click = i < 200 ? rng.Bipolar() * (1.0 - i / 200.0) : 0.0;
        const double knock = (wood[0].Process(click) + 0.6 * wood[1].Process(click)) * 0.5;
        b[i] = static_cast<float>(thud + knock);
    }
    return Finished(b);
}

Buffer CoinHit() {
    Buffer b = MakeBuffer(0.5);
    MixAt(b, Bell(MidiToHz(88), 0.05, 0.9), 0);
    MixAt(b, Bell(MidiToHz(93), 0.05, 0.8), Frames(0.06));
    b.resize(static_cast<size_t>(Frames(0.5)));
    return Finished(b, 0.1);
}

Buffer KnifeBounce() {
    // Steel on steel: inharmonic partials ringing briefly, then a falling buzz.
    Buffer b = MakeBuffer(0.7);
    const double partials[] = {1180.0, 2710.0, 4150.0, 5630.0};
    Osc osc[4];
    Osc buzz;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = At(i);
        double v = 0.0;
        for (int k = 0; k < 4; ++k) v += osc[k].Sine(partials[k]) * std::exp(-t / (0.18 / (k + 1))) / (k + 1);
        v += 0.25 * buzz.Saw(220.0 - 120.0 * t) * std::exp(-t / 0.25);
        b[i] = static_cast<float>(v);
    }
    return Finished(b, 0.1);
}

Buffer StageFinish() {
    Buffer b = MakeBuffer(1.1);
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) MixAt(b, MusicBox(MidiToHz(notes[k]), 0.25, 0.8), Frames(0.1 * k));
    MixAt(b, Bell(MidiToHz(84), 0.4, 0.5), Frames(0.4));
    b.resize(static_cast<size_t>(Frames(1.1)));
    return Finished(b, 0.2);
}

Buffer BossExplode() {
    // A low boom under a burst of crackling noise, with a long tail.
    Buffer b = MakeBuffer(1.6);
    Rng rng(73);
    Osc boom;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = At(i);
        const double low = boom.Sine(70.0 - 35.0 * std::min(1.0, t / 0.4)) * std::exp(-t / 0.35);
        const double noise = lp.Low(rng.Bipolar(), 400.0 + 5000.0 * std::exp(-t / 0.1)) * std::exp(-t / 0.45);
        const double crackle = rng.Uniform() > 0.997 ? rng.Bipolar() * std::exp(-t / 0.6) : 0.0;
        b[i] = static_cast<float>(low + 0.8 * noise + crackle);
    }
    return Finished(b, 0.3);
}

Buffer KnifeUnlock() {
    Buffer b = MakeBuffer(1.0);
    const int notes[] = {67, 71, 74, 79, 83};
    for (int k = 0; k < 5; ++k) MixAt(b, Bell(MidiToHz(notes[k]), 0.2, 0.7), Frames(0.07 * k));
    b.resize(static_cast<size_t>(Frames(1.0)));
    return Finished(b, 0.2);
}

Buffer MusicKnife() {
    // A driving loop in A minor: plucked arpeggios over a synth bass, kick and hats.
    const LoopInfo info{128.0, 4, 8};
    const double beat = 60.0 / info.bpm;
    Buffer b = MakeBuffer(info.Seconds());
    const int roots[] = {45, 45, 41, 43, 45, 45, 40, 43};  // A A F G A A E G
    for (int bar = 0; bar < info.bars; ++bar) {
        const double start = bar * info.beatsPerBar * beat;
        const int root = roots[bar];
        for (int s = 0; s < 8; ++s) {
            const double at = start + s * beat * 0.5;
            MixWrapped(b, SynthBass(MidiToHz(root - 12 + (s % 4 == 3 ? 12 : 0)), beat * 0.4, 0.7), Frames(at), 0.5);
            const int chord[] = {0, 3, 7, 12};
            const int minorOrMajor = (root == 41 || root == 43) ? 4 : 3;
            int note = root + 24 + (chord[s % 4] == 3 ? minorOrMajor : chord[s % 4]);
            MixWrapped(b, Pluck(MidiToHz(note), beat * 0.3, 0.55, static_cast<uint64_t>(bar * 8 + s)), Frames(at), 0.35);
        }
        for (int q = 0; q < 4; ++q) {
            MixWrapped(b, Kick(0.9), Frames(start + q * beat), 0.6);
            MixWrapped(b, HiHat(0.5, q % 2 == 1, static_cast<uint64_t>(bar * 4 + q)), Frames(start + (q + 0.5) * beat), 0.3);
        }
    }
    Normalize(b, kLevelDb);
    return b;
}

}  // namespace hs::soundgen
