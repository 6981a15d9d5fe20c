#include "engine/render/Bounds.hpp"

#include <cmath>

namespace hs {

Bounds TransformBounds(const Bounds& local, const glm::mat4& model) {
    if (local.IsEmpty()) return local;
    // Centre and extents: the placed extents are the absolute matrix times the local ones.
    const glm::vec3 centre = glm::vec3(model * glm::vec4(local.Center(), 1.0f));
    const glm::vec3 e = local.Extents();
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(glm::vec3(model[axis])) * e[axis];
    }
    Bounds placed;
    placed.Add(centre - extents);
    placed.Add(centre + extents);
    return placed;
}

}  // namespace hs
