// Voice-like clips: the baby and the mother, by cascade formant synthesis. A pitched pulse source and
// an aspiration noise go through four resonators whose frequencies follow a key-framed contour.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/soundgen/Clips.hpp"

namespace hs::soundgen {
namespace {

// One key of a voice contour; values between keys are interpolated linearly.
struct Key {
    double t;
    double f0;  // pitch, Hz
    double f1, f2, f3;
    double voice;   // voiced level 0..1
    double breath;  // aspiration level 0..1
    double bright;  // low-pass corner of the mouth, Hz (low for a hum)
};

struct VoiceStyle {
    double f4 = 3500.0;
    double bandwidthScale = 1.0;
    double vibratoHz = 5.0;
    double vibratoDepth = 0.01;
    double jitter = 0.004;
    double roughness = 0.0;  // depth of a low amplitude flutter that makes a cry harsh
    uint64_t seed = 1;
};

Key Lerp(const Key& a, const Key& b, double t) {
    double u = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0) : 1.0;
    auto mix = [u](double x, double y) { return x + (y - x) * u; };
    return Key{t,
               mix(a.f0, b.f0),
               mix(a.f1, b.f1),
               mix(a.f2, b.f2),
               mix(a.f3, b.f3),
               mix(a.voice, b.voice),
               mix(a.breath, b.breath),
               mix(a.bright, b.bright)};
}

Key At(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().t) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) return Lerp(keys[i - 1], keys[i], t);
    }
    return keys.back();
}

Buffer Speak(const std::vector<Key>& keys, const VoiceStyle& style) {
    Rng rng(style.seed);
    Buffer out = MakeBuffer(keys.back().t + 0.05);
    Resonator formants[4];
    Osc pulse;
    OnePole mouth, tilt;
    double drift = 0.0;
    Key k = keys.front();
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {
            k = At(keys, t);
            double bw = style.bandwidthScale;
            formants[0].Set(k.f1, (50.0 + 0.06 * k.f1) * bw);
            formants[1].Set(k.f2, (70.0 + 0.05 * k.f2) * bw);
            formants[2].Set(k.f3, (110.0 + 0.04 * k.f3) * bw);
            formants[3].Set(style.f4, 250.0 * bw);
        }
        drift += (rng.Bipolar() - drift) * 0.01;
        double f0 =
            k.f0 * (1.0 + style.vibratoDepth * std::sin(kTwoPi * style.vibratoHz * t) + style.jitter * drift);
        double voiced = tilt.Low(pulse.Saw(f0), f0 * 4.0) * k.voice;
        double flutter = 1.0 - style.roughness * (0.5 + 0.5 * std::sin(kTwoPi * 33.0 * t + 3.0 * drift));
        double source = voiced * flutter + rng.Bipolar() * k.breath * 0.35;
        double y = source;
        for (int f = 3; f >= 0; --f) y = formants[f].Process(y);
        out[i] = static_cast<float>(mouth.Low(y, k.bright));
    }
    return out;
}

Buffer FinishVoice(Buffer b) {
    OnePole dc;
    for (float& v : b) v = static_cast<float>(dc.High(v, 60.0));
    FadeIn(b, 0.005);
    FadeOut(b, 0.03);
    Normalize(b, -3.0);
    return b;
}

}  // namespace

Buffer WomenMmHm() {
    // "mm-hm": a closed-mouth hum, a breath, then a second hum that rises (agreement).
    const std::vector<Key> keys = {
        {0.00, 205, 280, 1300, 2500, 0.0, 0.0, 650},  {0.04, 208, 280, 1300, 2500, 1.0, 0.0, 650},
        {0.22, 215, 280, 1300, 2500, 1.0, 0.0, 650},  {0.27, 200, 280, 1300, 2500, 0.0, 0.0, 650},
        {0.32, 200, 450, 1500, 2600, 0.0, 0.5, 2500}, {0.37, 200, 400, 1500, 2600, 0.3, 0.3, 1500},
        {0.41, 205, 280, 1300, 2500, 1.0, 0.05, 650}, {0.62, 250, 280, 1300, 2500, 1.0, 0.0, 650},
        {0.70, 262, 280, 1300, 2500, 0.0, 0.0, 650},
    };
    return FinishVoice(Speak(keys, VoiceStyle{3500.0, 1.0, 5.0, 0.008, 0.004, 0.0, 101}));
}

Buffer WomenOh() {
    // "oh!": a rounded vowel with a surprised rise and fall.
    const std::vector<Key> keys = {
        {0.00, 250, 520, 900, 2600, 0.0, 0.1, 4500},  {0.02, 260, 520, 900, 2600, 1.0, 0.03, 4500},
        {0.10, 320, 520, 880, 2600, 1.0, 0.02, 4500}, {0.25, 290, 450, 820, 2600, 1.0, 0.02, 4000},
        {0.40, 230, 400, 750, 2600, 0.8, 0.02, 3500}, {0.48, 215, 400, 750, 2600, 0.0, 0.0, 3500},
    };
    return FinishVoice(Speak(keys, VoiceStyle{3500.0, 1.0, 5.5, 0.012, 0.004, 0.0, 102}));
}

Buffer WomenOkay() {
    // "okay": o, the closure and burst of k, then a falling e-i glide.
    const std::vector<Key> keys = {
        {0.00, 225, 480, 880, 2600, 0.0, 0.0, 4500},   {0.03, 228, 480, 880, 2600, 1.0, 0.02, 4500},
        {0.16, 235, 450, 800, 2600, 1.0, 0.02, 4500},  {0.19, 235, 300, 1600, 2100, 0.0, 0.0, 4500},
        {0.24, 270, 300, 1700, 2100, 0.0, 0.0, 4500},  {0.245, 270, 400, 1800, 2400, 0.0, 0.9, 5000},
        {0.28, 272, 450, 1850, 2600, 0.2, 0.3, 5000},  {0.30, 275, 520, 1900, 2700, 1.0, 0.05, 4500},
        {0.45, 245, 420, 2200, 2800, 1.0, 0.02, 4500}, {0.60, 195, 350, 2350, 2900, 0.7, 0.02, 4000},
        {0.66, 190, 350, 2350, 2900, 0.0, 0.0, 4000},
    };
    return FinishVoice(Speak(keys, VoiceStyle{3600.0, 1.0, 5.0, 0.008, 0.004, 0.0, 103}));
}

Buffer WomenAha() {
    // "aha!": an open vowel, a breathy h, and a bright rising second syllable.
    const std::vector<Key> keys = {
        {0.00, 210, 750, 1250, 2600, 0.0, 0.05, 4500}, {0.03, 212, 750, 1250, 2600, 1.0, 0.02, 4500},
        {0.16, 200, 750, 1250, 2600, 1.0, 0.02, 4500}, {0.20, 200, 700, 1300, 2600, 0.15, 0.6, 4500},
        {0.26, 240, 780, 1300, 2600, 1.0, 0.05, 4500}, {0.40, 300, 800, 1300, 2650, 1.0, 0.02, 4500},
        {0.52, 270, 780, 1280, 2600, 0.8, 0.02, 4000}, {0.58, 260, 780, 1280, 2600, 0.0, 0.0, 4000},
    };
    return FinishVoice(Speak(keys, VoiceStyle{3500.0, 1.0, 5.0, 0.01, 0.004, 0.0, 104}));
}

Buffer BabyCry() {
    // Two "waaah" wails with a gasp between: high pitch, wide formants, a harsh flutter.
    std::vector<Key> keys;
    auto wail = [&](double s, double peak) {
        keys.push_back({s + 0.00, 420, 500, 1000, 3600, 0.0, 0.0, 6000});
        keys.push_back({s + 0.05, 480, 800, 1500, 3800, 1.0, 0.05, 6000});
        keys.push_back({s + 0.20, peak, 1150, 2300, 4200, 1.0, 0.08, 7000});
        keys.push_back({s + 0.60, peak - 30, 1150, 2300, 4200, 1.0, 0.08, 7000});
        keys.push_back({s + 0.80, 470, 900, 1900, 4000, 0.8, 0.05, 6000});
        keys.push_back({s + 0.90, 430, 800, 1800, 4000, 0.0, 0.0, 6000});
    };
    wail(0.0, 570);
    keys.push_back({0.95, 430, 600, 1800, 3600, 0.0, 0.25, 5000});  // the gasp
    keys.push_back({1.10, 430, 600, 1800, 3600, 0.0, 0.0, 5000});
    wail(1.15, 610);
    return FinishVoice(Speak(keys, VoiceStyle{5000.0, 1.6, 6.0, 0.025, 0.02, 0.3, 105}));
}

Buffer BabyHappy() {
    // Giggles: a run of short breathy "heh" chirps rising in pitch, then a delighted squeal.
    std::vector<Key> keys;
    keys.push_back({0.0, 520, 800, 2400, 3800, 0.0, 0.0, 7000});
    double s = 0.02;
    for (int k = 0; k < 6; ++k) {
        double base = 500.0 + 25.0 * k;
        keys.push_back({s + 0.000, base, 700, 2300, 3800, 0.0, 0.5, 7000});
        keys.push_back({s + 0.020, base + 60, 800, 2400, 3800, 1.0, 0.15, 7000});
        keys.push_back({s + 0.055, base + 160, 850, 2500, 3900, 1.0, 0.1, 7000});
        keys.push_back({s + 0.085, base + 90, 800, 2400, 3800, 0.0, 0.0, 7000});
        s += 0.13 - 0.005 * k;
    }
    s += 0.06;
    keys.push_back({s + 0.00, 600, 700, 2200, 3800, 0.0, 0.2, 7000});
    keys.push_back({s + 0.04, 650, 900, 2300, 3900, 1.0, 0.08, 7000});
    keys.push_back({s + 0.20, 900, 1000, 2500, 4000, 1.0, 0.05, 7000});
    keys.push_back({s + 0.32, 800, 950, 2400, 4000, 0.6, 0.03, 7000});
    keys.push_back({s + 0.38, 760, 950, 2400, 4000, 0.0, 0.0, 7000});
    return FinishVoice(Speak(keys, VoiceStyle{5000.0, 1.4, 7.0, 0.02, 0.01, 0.0, 106}));
}

Buffer BabyBabble() {
    // Playful babbling, "ba-ba, da-da-da": closed lips (low, dark formants, no voice) open into an "ah" on
    // each syllable, the pitch wandering up and down as a baby's does when she talks to her toys.
    std::vector<Key> keys;
    keys.push_back({0.0, 380, 300, 900, 2600, 0.0, 0.0, 4000});
    const double pitches[] = {400, 440, 0, 470, 430, 500, 0, 450, 520};
    const double f2s[] = {1200, 1250, 0, 1700, 1750, 1800, 0, 1300, 1350};  // "ba" low, "da" higher
    double s = 0.05;
    for (size_t k = 0; k < std::size(pitches); ++k) {
        if (pitches[k] == 0) {  // a breath between words
            s += 0.16;
            continue;
        }
        double p = pitches[k];
        keys.push_back({s + 0.000, p, 300, f2s[k] - 500, 2600, 0.0, 0.0, 4000});
        keys.push_back({s + 0.025, p, 600, f2s[k] - 200, 2700, 0.9, 0.03, 6000});
        keys.push_back({s + 0.090, p + 30, 950, f2s[k], 2900, 1.0, 0.03, 6500});
        keys.push_back({s + 0.150, p + 10, 900, f2s[k], 2900, 0.7, 0.02, 6000});
        keys.push_back({s + 0.175, p, 350, f2s[k] - 500, 2600, 0.0, 0.0, 4000});
        s += 0.21;
    }
    return FinishVoice(Speak(keys, VoiceStyle{4800.0, 1.3, 5.5, 0.02, 0.012, 0.0, 107}));
}

}  // namespace hs::soundgen
