/*
 * Finds the first key at or past the given time and interpolates from the one before: keys (0,0)
 * and (0.5,0.8) give 0.4 at 0.25.
 */
#include "game/economy/FlightCurve.hpp"

float FlightCurve::Evaluate(float time) const {
    if (keys.empty()) return time;
    if (time <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2 a = keys[i - 1];
        const glm::vec2 b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        if (span <= 0.0f) return b.y;
        return a.y + (b.y - a.y) * ((time - a.x) / span);
    }
    return keys.back().y;
}
