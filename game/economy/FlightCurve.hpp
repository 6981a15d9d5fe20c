#pragma once
// A designer's easing curve over progress 0..1, as the cash effects read it: a list of [time, value] keys,
// evaluated piecewise linearly between them and held flat before the first and after the last key. An empty
// curve is the straight line value = time, so an effect without a designed curve still flies.
//
// Scene data: {"keys": [[0, 0], [0.5, 0.8], [1, 1]]}, keys in ascending time.
#include <vector>

#include <glm/glm.hpp>

struct FlightCurve {
    std::vector<glm::vec2> keys;

    float Evaluate(float time) const;
};
