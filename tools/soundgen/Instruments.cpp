#include "tools/soundgen/Instruments.hpp"

#include <algorithm>
#include <cmath>

namespace hs::soundgen {
namespace {

// Renders `seconds` of audio by calling f(t) per sample.
template <typename F>
Buffer Render(double seconds, F&& f) {
    Buffer b = MakeBuffer(seconds);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return b;
}

// Sum of decaying sine partials: {ratio, amplitude, decay time constant}.
struct Partial {
    double ratio, amp, tau;
};

template <size_t N>
Buffer Additive(double hz, double gate, double velocity, const Partial (&partials)[N], double release) {
    double length = gate + release;
    return Render(length, [&](double t) {
        double sum = 0.0;
        for (const Partial& p : partials) {
            double f = hz * p.ratio;
            if (f > kRate * 0.45) continue;
            sum += p.amp * std::exp(-t / p.tau) * std::sin(kTwoPi * f * t);
        }
        double attack = std::min(1.0, t / 0.002);
        double off = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / release);
        return sum * attack * off * velocity;
    });
}

}  // namespace

Buffer ElectricPiano(double hz, double gate, double velocity) {
    // Two-operator FM: the modulation index falls faster than the level, so the tone mellows as it rings.
    double release = 0.25;
    return Render(gate + release, [&](double t) {
        double index = (0.8 + 1.6 * velocity) * std::exp(-t / 0.35);
        double mod = std::sin(kTwoPi * hz * t);
        double tine = 0.08 * std::exp(-t / 0.03) * std::sin(kTwoPi * hz * 7.0 * t);
        double body = std::sin(kTwoPi * hz * t + index * mod);
        double env = Strike(t, 0.003, 1.6);
        double off = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / release);
        return (body + tine) * env * off * velocity;
    });
}

Buffer MusicBox(double hz, double gate, double velocity) {
    static const Partial kPartials[] = {
        {1.0, 1.0, 0.9}, {2.0, 0.25, 0.5}, {3.0, 0.08, 0.3}, {5.43, 0.12, 0.15}};
    return Additive(hz, gate, velocity, kPartials, 0.6);
}

Buffer Bell(double hz, double gate, double velocity) {
    static const Partial kPartials[] = {{1.0, 1.0, 1.2},  {2.0, 0.5, 0.8},   {2.76, 0.35, 0.5},
                                        {4.07, 0.2, 0.3}, {5.43, 0.15, 0.2}, {0.5, 0.2, 1.5}};
    return Additive(hz, gate, velocity, kPartials, 0.5);
}

Buffer Vibraphone(double hz, double gate, double velocity) {
    static const Partial kPartials[] = {{1.0, 1.0, 1.4}, {4.0, 0.25, 0.25}, {10.0, 0.06, 0.08}};
    Buffer b = Additive(hz, gate, velocity, kPartials, 0.4);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b[i] *= static_cast<float>(1.0 - 0.25 * (0.5 - 0.5 * std::cos(kTwoPi * 5.0 * t)));
    }
    return b;
}

Buffer Pluck(double hz, double gate, double velocity, uint64_t seed) {
    // Karplus-Strong: a burst of filtered noise circulating in a delay line the length of one period.
    Rng rng(seed);
    double release = 0.15;
    Buffer out = MakeBuffer(gate + release);
    double period = kRate / hz;
    auto n = static_cast<size_t>(period);
    double frac = period - static_cast<double>(n);
    std::vector<double> line(n + 1);
    OnePole shape;
    for (double& v : line) v = shape.Low(rng.Bipolar(), hz * 6.0);
    size_t pos = 0;
    double last = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double damping = t < gate ? 0.996 : 0.95;
        size_t next = (pos + 1) % line.size();
        double y = line[pos] * (1.0 - frac * 0.5) + line[next] * (frac * 0.5);
        double filtered = 0.5 * (y + last) * damping;
        last = y;
        line[pos] = filtered;
        pos = next;
        double off = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / release);
        out[i] = static_cast<float>(y * velocity * off * std::min(1.0, t / 0.001));
    }
    return out;
}

Buffer Pad(double hz, double gate, double velocity) {
    double release = 0.8;
    Osc a, b, c;
    b.phase = 0.33;
    c.phase = 0.66;
    Svf filter;
    return Render(gate + release, [&](double t) {
        double x = a.Saw(hz * 0.997) + b.Saw(hz * 1.003) + 0.5 * c.Saw(hz * 2.0);
        double y = filter.Process(x, 900.0 + 500.0 * std::sin(kTwoPi * 0.2 * t), 0.7).low;
        return 0.3 * y * Adsr(t, gate, 0.5, 0.5, 0.8, release) * velocity;
    });
}

Buffer Flute(double hz, double gate, double velocity, uint64_t seed) {
    Rng rng(seed);
    Svf breath;
    double release = 0.12;
    Osc o, h;
    return Render(gate + release, [&](double t) {
        double vibrato = 1.0 + 0.004 * std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.2 * t);
        double tone = o.Sine(hz * vibrato) + 0.12 * h.Sine(2.0 * hz * vibrato);
        double air = breath.Process(rng.Bipolar(), hz * 2.0, 2.0).band * 0.25;
        return (tone + air) * Adsr(t, gate, 0.06, 0.1, 0.85, release) * velocity;
    });
}

Buffer SoftBass(double hz, double gate, double velocity) {
    double release = 0.08;
    return Render(gate + release, [&](double t) {
        double x = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t);
        return x * Adsr(t, gate, 0.01, 0.3, 0.7, release) * velocity;
    });
}

Buffer UprightBass(double hz, double gate, double velocity) {
    double release = 0.06;
    return Render(gate + release, [&](double t) {
        double x = std::sin(kTwoPi * hz * t) + 0.4 * std::exp(-t / 0.08) * std::sin(kTwoPi * 2.0 * hz * t) +
                   0.15 * std::exp(-t / 0.04) * std::sin(kTwoPi * 3.0 * hz * t);
        double env = Strike(t, 0.006, 0.6);
        double off = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / release);
        return x * env * off * velocity;
    });
}

Buffer SynthBass(double hz, double gate, double velocity) {
    double release = 0.05;
    Osc o;
    Svf filter;
    return Render(gate + release, [&](double t) {
        double cutoff = 300.0 + 1500.0 * std::exp(-t / 0.06);
        double y = filter.Process(o.Saw(hz), cutoff, 1.2).low;
        return 0.8 * y * Adsr(t, gate, 0.004, 0.15, 0.6, release) * velocity;
    });
}

Buffer SquareLead(double hz, double gate, double velocity) {
    double release = 0.1;
    Osc o;
    Svf filter;
    return Render(gate + release, [&](double t) {
        double vibrato =
            1.0 + 0.005 * std::max(0.0, std::min(1.0, (t - 0.15) / 0.2)) * std::sin(kTwoPi * 5.5 * t);
        double cutoff = 1800.0 + 2200.0 * std::exp(-t / 0.12);
        double y = filter.Process(o.Square(hz * vibrato, 0.35), cutoff, 0.9).low;
        return 0.5 * y * Adsr(t, gate, 0.008, 0.12, 0.7, release) * velocity;
    });
}

Buffer Brass(double hz, double gate, double velocity) {
    double release = 0.2;
    Osc a, b;
    Svf filter;
    return Render(gate + release, [&](double t) {
        double env = Adsr(t, gate, 0.04, 0.2, 0.8, release);
        double x = a.Saw(hz * 0.998) + b.Saw(hz * 1.002);
        double y = filter.Process(x, 600.0 + 2500.0 * env, 0.8).low;
        return 0.4 * y * env * velocity;
    });
}

Buffer Kick(double velocity) {
    double phase = 0.0;
    return Render(0.35, [&](double t) {
        double hz = 45.0 + 110.0 * std::exp(-t / 0.03);
        phase += hz / kRate;
        double body = std::sin(kTwoPi * phase) * Strike(t, 0.001, 0.12);
        double click = std::exp(-t / 0.002) * std::sin(kTwoPi * 1500.0 * t) * 0.2;
        return (body + click) * velocity;
    });
}

Buffer Snare(double velocity, uint64_t seed) {
    Rng rng(seed);
    Svf filter;
    return Render(0.25, [&](double t) {
        double noise = filter.Process(rng.Bipolar(), 2500.0, 0.8).band * 1.6 * Strike(t, 0.001, 0.07);
        double tone = std::sin(kTwoPi * 185.0 * t) * Strike(t, 0.001, 0.04) * 0.6;
        return (noise + tone) * velocity;
    });
}

Buffer HiHat(double velocity, bool open, uint64_t seed) {
    Rng rng(seed);
    Svf filter;
    double tau = open ? 0.18 : 0.025;
    return Render(open ? 0.6 : 0.12, [&](double t) {
        return filter.Process(rng.Bipolar(), 8000.0, 0.7).high * Strike(t, 0.0005, tau) * velocity * 0.6;
    });
}

Buffer Shaker(double velocity, uint64_t seed) {
    Rng rng(seed);
    Svf filter;
    return Render(0.12, [&](double t) {
        double env = t < 0.015 ? t / 0.015 : std::exp(-(t - 0.015) / 0.03);
        return filter.Process(rng.Bipolar(), 6000.0, 1.5).band * env * velocity;
    });
}

Buffer Ride(double velocity, uint64_t seed) {
    // Inharmonic square partials through a high-pass give the metallic ring; noise adds the wash.
    Rng rng(seed);
    Svf filter, wash;
    Osc partials[6];
    const double ratios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
    return Render(0.9, [&](double t) {
        double metal = 0.0;
        for (int i = 0; i < 6; ++i) metal += partials[i].Square(420.0 * ratios[i]);
        double ring = filter.Process(metal, 7000.0, 0.7).high * 0.15;
        double noise = wash.Process(rng.Bipolar(), 9000.0, 0.7).high * 0.3;
        return (ring + noise) * Strike(t, 0.001, 0.35) * velocity;
    });
}

Buffer Brush(double velocity, uint64_t seed) {
    Rng rng(seed);
    Svf filter;
    return Render(0.3, [&](double t) {
        double env = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.08);
        return filter.Process(rng.Bipolar(), 3500.0, 0.6).band * env * velocity;
    });
}

Buffer Rim(double velocity, uint64_t seed) {
    Rng rng(seed);
    Resonator body;
    body.Set(1700.0, 120.0);
    return Render(0.08, [&](double t) {
        double hit = t < 0.001 ? rng.Bipolar() : 0.0;
        return (body.Process(hit * 8.0) + 0.5 * std::sin(kTwoPi * 480.0 * t) * std::exp(-t / 0.01)) *
               velocity;
    });
}

Buffer Triangle(double velocity) {
    static const Partial kPartials[] = {{1.0, 1.0, 0.6}, {2.76, 0.5, 0.4}, {5.4, 0.3, 0.3}};
    return Additive(2600.0, 0.05, velocity, kPartials, 0.7);
}

}  // namespace hs::soundgen
