// The five music loops. Each is written on a beat grid of an exact number of bars and rendered into a
// buffer of exactly that length; sounds that ring past the end wrap to the start, and the reverb and
// filters run over the loop until they settle, so the loop point is as smooth as any other sample.
#include <cmath>
#include <vector>

#include "tools/soundgen/Clips.hpp"
#include "tools/soundgen/Instruments.hpp"

namespace hs::soundgen {
namespace {

struct Chord {
    std::vector<int> notes;  // voicing, MIDI
    int bass;                // MIDI
};

class Loop {
  public:
    explicit Loop(LoopInfo info)
        : info(info), buffer(static_cast<size_t>(std::llround(info.Seconds() * kRate)), 0.0f) {}

    double Seconds(double beats) const { return beats * 60.0 / info.bpm; }
    double BeatsPerBar() const { return info.beatsPerBar; }
    void Add(const Buffer& sound, double beat, double gain) {
        MixWrapped(buffer, sound, std::llround(Seconds(beat) * kRate), gain);
    }
    // A seed that differs per hit but is the same on every run.
    static uint64_t Seed(int track, double beat) {
        return static_cast<uint64_t>(track) * 100003u + static_cast<uint64_t>(beat * 96.0);
    }

    Buffer Master(double reverbWet, double room) const {
        Reverb reverb(room, 0.35);
        Buffer wet = ProcessLooped(buffer, [&](double x) { return reverb.Process(x); });
        Buffer mix(buffer.size());
        for (size_t i = 0; i < mix.size(); ++i) mix[i] = static_cast<float>(buffer[i] + reverbWet * wet[i]);
        OnePole dc;
        Buffer out = ProcessLooped(mix, [&](double x) { return dc.High(x, 25.0); });
        Normalize(out, -3.0);
        return out;
    }

  private:
    LoopInfo info;
    Buffer buffer;
};

}  // namespace

Buffer MusicMainMenu() {
    // Calm: slow pad chords, a soft electric-piano arpeggio, a quiet flute line, round bass, a brushed
    // shaker.
    Loop loop({80.0, 4, 4});
    const std::vector<Chord> chords = {
        {{53, 57, 60, 64}, 41},  // Fmaj7
        {{55, 59, 62, 64}, 43},  // G6
        {{52, 55, 59, 62}, 40},  // Em7
        {{57, 60, 64, 67}, 45},  // Am7
    };
    const int arpeggio[8] = {0, 1, 2, 3, 2, 3, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        double b0 = bar * 4.0;
        for (int n : c.notes) loop.Add(Pad(MidiToHz(n), loop.Seconds(3.6), 0.5), b0, 0.35);
        for (int s = 0; s < 8; ++s) {
            int n = c.notes[static_cast<size_t>(arpeggio[s])] + 12;
            loop.Add(ElectricPiano(MidiToHz(n), loop.Seconds(0.45), 0.35 + (s % 2 == 0 ? 0.08 : 0.0)),
                     b0 + s * 0.5, 0.3);
        }
        loop.Add(SoftBass(MidiToHz(c.bass), loop.Seconds(2.3), 0.8), b0, 0.6);
        loop.Add(SoftBass(MidiToHz(c.bass + 7), loop.Seconds(1.3), 0.6), b0 + 2.5, 0.6);
        for (int s = 0; s < 8; ++s)
            loop.Add(Shaker(s % 2 == 1 ? 0.5 : 0.3, Loop::Seed(1, b0 + s * 0.5)), b0 + s * 0.5, 0.25);
        loop.Add(Rim(0.4, Loop::Seed(2, b0)), b0 + 2.0, 0.15);
    }
    struct N {
        double beat, length;
        int note;
    };
    const N melody[] = {{0, 1.5, 81},  {1.5, 0.5, 79},  {2, 2, 76},     {4, 1, 74},  {5, 1, 76},
                        {6, 2, 79},    {8, 1.5, 79},    {9.5, 0.5, 76}, {10, 1, 74}, {11, 1, 71},
                        {12, 2.5, 72}, {14.5, 0.5, 71}, {15, 0.5, 69}};
    for (const N& m : melody)
        loop.Add(Flute(MidiToHz(m.note), loop.Seconds(m.length * 0.95), 0.55, 7), m.beat, 0.3);
    return loop.Master(0.45, 0.85);
}

Buffer MusicChild() {
    // Playful lullaby in three: music-box tune, an oom-pah-pah of bass and celesta chords, a triangle.
    Loop loop({108.0, 3, 8});
    const std::vector<Chord> chords = {
        {{65, 69, 72}, 41}, {{64, 67, 72}, 36}, {{65, 69, 74}, 38}, {{65, 70, 74}, 46},
        {{65, 69, 72}, 41}, {{65, 70, 74}, 46}, {{64, 67, 72}, 36}, {{64, 67, 70}, 36},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        double b0 = bar * 3.0;
        loop.Add(SoftBass(MidiToHz(c.bass), loop.Seconds(0.9), 0.8), b0, 0.55);
        for (int beat = 1; beat < 3; ++beat) {
            for (int n : c.notes) loop.Add(MusicBox(MidiToHz(n), loop.Seconds(0.4), 0.35), b0 + beat, 0.22);
        }
        loop.Add(Shaker(0.4, Loop::Seed(3, b0)), b0 + 1.0, 0.15);
        loop.Add(Shaker(0.3, Loop::Seed(3, b0 + 2)), b0 + 2.0, 0.15);
        if (bar % 2 == 0) loop.Add(Triangle(0.4), b0, 0.18);
    }
    struct N {
        double beat, length;
        int note;
    };
    const N melody[] = {
        {0, 1, 81},  {1, 1, 84},  {2, 1, 81},  {3, 2, 79},  {5, 1, 76},  {6, 1, 77},  {7, 1, 81},
        {8, 1, 86},  {9, 2, 84},  {11, 1, 82}, {12, 1, 81}, {13, 1, 77}, {14, 1, 81}, {15, 1, 86},
        {16, 1, 84}, {17, 1, 82}, {18, 1, 81}, {19, 1, 79}, {20, 1, 76}, {21, 1, 76}, {22, 1.5, 79},
    };
    for (const N& m : melody) {
        loop.Add(MusicBox(MidiToHz(m.note), loop.Seconds(m.length * 0.9), 0.8), m.beat, 0.5);
        loop.Add(Flute(MidiToHz(m.note - 12), loop.Seconds(m.length * 0.9), 0.4, 11), m.beat, 0.12);
    }
    return loop.Master(0.35, 0.8);
}

Buffer MusicMom() {
    // Warm: plucked-guitar arpeggios over soft piano chords, a round bass, kick and rim, a vibraphone tune.
    Loop loop({90.0, 4, 4});
    const std::vector<Chord> chords = {
        {{55, 59, 62, 67}, 43},  // G
        {{52, 55, 59, 64}, 40},  // Em
        {{48, 55, 60, 64}, 36},  // C
        {{50, 57, 62, 66}, 38},  // D
    };
    const int pattern[8] = {0, 2, 1, 3, 2, 3, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        double b0 = bar * 4.0;
        for (int s = 0; s < 8; ++s) {
            int n = c.notes[static_cast<size_t>(pattern[s])];
            loop.Add(Pluck(MidiToHz(n), loop.Seconds(1.0), 0.6, Loop::Seed(4, b0 + s)), b0 + s * 0.5, 0.45);
        }
        for (int n : c.notes) loop.Add(ElectricPiano(MidiToHz(n + 12), loop.Seconds(3.5), 0.25), b0, 0.15);
        loop.Add(SoftBass(MidiToHz(c.bass), loop.Seconds(1.4), 0.8), b0, 0.6);
        loop.Add(SoftBass(MidiToHz(c.bass), loop.Seconds(0.4), 0.6), b0 + 1.5, 0.5);
        loop.Add(SoftBass(MidiToHz(c.bass + 7), loop.Seconds(1.3), 0.7), b0 + 2.0, 0.55);
        loop.Add(Kick(0.6), b0, 0.45);
        loop.Add(Kick(0.45), b0 + 2.5, 0.4);
        loop.Add(Rim(0.5, Loop::Seed(5, b0)), b0 + 1.0, 0.2);
        loop.Add(Rim(0.5, Loop::Seed(5, b0 + 2)), b0 + 3.0, 0.2);
        for (int s = 0; s < 8; ++s) loop.Add(Shaker(0.35, Loop::Seed(6, b0 + s)), b0 + s * 0.5, 0.12);
    }
    struct N {
        double beat, length;
        int note;
    };
    const N melody[] = {{0.5, 0.5, 74}, {1, 1, 79},  {2, 1.5, 83}, {3.5, 0.5, 81}, {4, 2, 79},
                        {6, 1, 76},     {7, 1, 74},  {8, 1.5, 76}, {9.5, 0.5, 79}, {10, 2, 84},
                        {12, 1, 83},    {13, 1, 81}, {14, 1.5, 78}};
    for (const N& m : melody)
        loop.Add(Vibraphone(MidiToHz(m.note), loop.Seconds(m.length), 0.6), m.beat, 0.3);
    return loop.Master(0.35, 0.75);
}

Buffer MusicRestaurant() {
    // Jazzy: swung ride and brushes, a walking upright bass, rootless piano comping, a vibraphone line.
    Loop loop({120.0, 4, 8});
    const std::vector<Chord> chords = {
        {{64, 67, 71, 74}, 36},  // Cmaj7
        {{61, 66, 67, 71}, 33},  // A13
        {{65, 69, 72, 76}, 38},  // Dm9
        {{59, 64, 65, 69}, 31},  // G13
        {{55, 59, 62, 66}, 40},  // Em9
        {{61, 66, 67, 71}, 33},  // A13
        {{65, 69, 72, 76}, 38},  // Dm9
        {{59, 64, 65, 69}, 31},  // G13
    };
    const double swing = 2.0 / 3.0;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        const Chord& next = chords[static_cast<size_t>((bar + 1) % 8)];
        double b0 = bar * 4.0;
        // Walking bass: root, a chord tone, another, then a half step into the next root.
        const int walk[4] = {c.bass, c.bass + (bar % 2 == 0 ? 7 : 4), c.bass + (bar % 2 == 0 ? 4 : 7),
                             next.bass + (bar % 2 == 0 ? 1 : -1)};
        for (int q = 0; q < 4; ++q) {
            loop.Add(UprightBass(MidiToHz(walk[q] + 12), loop.Seconds(0.9), 0.85), b0 + q, 0.6);
        }
        for (double r : {0.0, 1.0, 1.0 + swing, 2.0, 3.0, 3.0 + swing}) {
            loop.Add(Ride(r == std::floor(r) ? 0.5 : 0.35, Loop::Seed(7, b0 + r)), b0 + r, 0.22);
        }
        loop.Add(Brush(0.5, Loop::Seed(8, b0 + 1)), b0 + 1.0, 0.25);
        loop.Add(Brush(0.5, Loop::Seed(8, b0 + 3)), b0 + 3.0, 0.25);
        loop.Add(HiHat(0.3, false, Loop::Seed(9, b0 + 1)), b0 + 1.0, 0.15);
        loop.Add(HiHat(0.3, false, Loop::Seed(9, b0 + 3)), b0 + 3.0, 0.15);
        // Charleston comping: on one and on the and of two.
        for (int n : c.notes) {
            loop.Add(ElectricPiano(MidiToHz(n), loop.Seconds(0.8), 0.4), b0, 0.18);
            loop.Add(ElectricPiano(MidiToHz(n), loop.Seconds(0.35), 0.35), b0 + 1.0 + swing, 0.15);
        }
    }
    struct N {
        double beat, length;
        int note;
    };
    const double s = swing;
    const N melody[] = {
        {0, 1.5, 79},      {1 + s, 0.3, 76}, {2, 0.6, 74},      {2 + s, 1.2, 76},  {4 + s, 0.3, 81},
        {5, 0.6, 79},      {5 + s, 0.3, 76}, {6, 1.5, 73},      {8, 0.6, 74},      {8 + s, 0.3, 77},
        {9, 0.6, 81},      {9 + s, 1.2, 84}, {12, 0.6, 83},     {12 + s, 0.3, 81}, {13, 0.6, 79},
        {13 + s, 0.3, 77}, {14, 1.4, 74},    {16 + s, 0.3, 76}, {17, 0.6, 79},     {17 + s, 0.3, 83},
        {18, 1.2, 86},     {20, 1.0, 85},    {21 + s, 0.3, 83}, {22, 1.2, 81},     {24, 0.6, 77},
        {24 + s, 0.3, 76}, {25, 0.6, 74},    {25 + s, 0.3, 72}, {26, 1.0, 69},     {28, 0.6, 71},
        {28 + s, 0.3, 74}, {29, 0.6, 77},    {30, 0.8, 79},
    };
    for (const N& m : melody)
        loop.Add(Vibraphone(MidiToHz(m.note), loop.Seconds(m.length), 0.6), m.beat, 0.32);
    return loop.Master(0.3, 0.7);
}

Buffer MusicCarDrive() {
    // Upbeat: four-on-the-floor kick, snare on two and four, eighth hats, an eighth-note synth bass,
    // a pad under a square-wave hook.
    Loop loop({128.0, 4, 8});
    const std::vector<Chord> chords = {
        {{62, 66, 69}, 38},
        {{61, 64, 69}, 33},
        {{59, 62, 66}, 35},
        {{59, 62, 67}, 31},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar % 4)];
        double b0 = bar * 4.0;
        for (int q = 0; q < 4; ++q) loop.Add(Kick(0.9), b0 + q, 0.55);
        loop.Add(Snare(0.7, Loop::Seed(10, b0 + 1)), b0 + 1.0, 0.35);
        loop.Add(Snare(0.7, Loop::Seed(10, b0 + 3)), b0 + 3.0, 0.35);
        for (int e = 0; e < 8; ++e) {
            loop.Add(HiHat(e % 2 == 1 ? 0.6 : 0.35, false, Loop::Seed(11, b0 + e)), b0 + e * 0.5, 0.25);
        }
        if (bar == 7) loop.Add(HiHat(0.5, true, Loop::Seed(12, b0)), b0 + 3.5, 0.2);
        const int octave[8] = {0, 0, 12, 0, 0, 12, 0, 12};
        for (int e = 0; e < 8; ++e) {
            loop.Add(SynthBass(MidiToHz(c.bass + octave[e]), loop.Seconds(0.4), 0.8), b0 + e * 0.5, 0.45);
        }
        for (int n : c.notes) loop.Add(Pad(MidiToHz(n), loop.Seconds(3.6), 0.5), b0, 0.22);
        for (int e = 1; e < 8; e += 2) {
            for (int n : c.notes)
                loop.Add(ElectricPiano(MidiToHz(n + 12), loop.Seconds(0.2), 0.3), b0 + e * 0.5, 0.08);
        }
    }
    struct N {
        double beat, length;
        int note;
    };
    std::vector<N> melody = {
        {0, 0.5, 78},  {0.5, 0.5, 81},  {1, 1, 86},     {2, 0.5, 81},  {2.5, 0.5, 78},
        {3, 0.9, 81},  {4, 0.5, 76},    {4.5, 0.5, 81}, {5, 1, 85},    {6, 1, 83},
        {7, 0.75, 81}, {8, 1.5, 83},    {9.5, 0.5, 81}, {10, 1, 78},   {11, 0.75, 74},
        {12, 0.5, 79}, {12.5, 0.5, 78}, {13, 1, 76},    {14, 0.5, 74}, {14.5, 1.25, 76},
    };
    const size_t firstHalf = melody.size();
    for (size_t i = 0; i < firstHalf; ++i) {
        if (melody[i].beat >= 12) break;
        melody.push_back({melody[i].beat + 16, melody[i].length, melody[i].note});
    }
    for (N end : std::vector<N>{{28, 0.5, 79}, {28.5, 0.5, 81}, {29, 1, 83}, {30, 1.5, 81}})
        melody.push_back(end);
    for (const N& m : melody)
        loop.Add(SquareLead(MidiToHz(m.note), loop.Seconds(m.length * 0.9), 0.7), m.beat, 0.35);
    return loop.Master(0.2, 0.6);
}

}  // namespace hs::soundgen
