#pragma once
// Instruments for the music loops and jingles: each renders one note (frequency in Hz, held for
// `gate` seconds, velocity 0..1) into a buffer that also holds the note's release tail, and
// percussion renders one hit. Noise-based voices take a seed so every hit is repeatable.
#include <cstdint>

#include "tools/soundgen/Dsp.hpp"

namespace hs::soundgen {

Buffer ElectricPiano(double hz, double gate, double velocity);
Buffer MusicBox(double hz, double gate, double velocity);
Buffer Bell(double hz, double gate, double velocity);
Buffer Vibraphone(double hz, double gate, double velocity);
Buffer Pluck(double hz, double gate, double velocity, uint64_t seed);
Buffer Pad(double hz, double gate, double velocity);
Buffer Flute(double hz, double gate, double velocity, uint64_t seed);
Buffer SoftBass(double hz, double gate, double velocity);
Buffer UprightBass(double hz, double gate, double velocity);
Buffer SynthBass(double hz, double gate, double velocity);
Buffer SquareLead(double hz, double gate, double velocity);
Buffer Brass(double hz, double gate, double velocity);

Buffer Kick(double velocity);
Buffer Snare(double velocity, uint64_t seed);
Buffer HiHat(double velocity, bool open, uint64_t seed);
Buffer Shaker(double velocity, uint64_t seed);
Buffer Ride(double velocity, uint64_t seed);
Buffer Brush(double velocity, uint64_t seed);
Buffer Rim(double velocity, uint64_t seed);
Buffer Triangle(double velocity);

}  // namespace hs::soundgen
