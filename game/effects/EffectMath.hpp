#pragma once
// The small sums the effect components share: colour interpolation clamped to its ends, the ping-pong of a
// clock, and one step of a 0..1 progress over a duration.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"

namespace effects {

// From `a` at t = 0 to `b` at t = 1; t is clamped to 0..1, channels are not (values above 1 pass through).
inline hs::Color Lerp(const hs::Color& a, const hs::Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline glm::vec4 ToVec(const hs::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Rises from 0 to `length` and falls back over the next `length`, for ever; 0 for a length that is not
// positive.
inline float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float cycle = std::fmod(std::max(t, 0.0f), 2.0f * length);
    return length - std::abs(cycle - length);
}

// A progress t advanced by dt seconds of a `duration`, clamped to 1; a duration that is not positive ends at
// once.
inline float Advance(float t, float dt, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return std::min(t + dt / duration, 1.0f);
}

}  // namespace effects
