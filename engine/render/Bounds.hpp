#pragma once
// An axis-aligned box in some space (a mesh's own, or the world), and the box around a placed box.
#include <glm/glm.hpp>

namespace hs {

// An axis-aligned box; empty (min above max) until a point is added.
struct Bounds {
    glm::vec3 min = glm::vec3(1e30f);
    glm::vec3 max = glm::vec3(-1e30f);

    bool IsEmpty() const { return min.x > max.x; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.IsEmpty()) Add(b.min), Add(b.max);
    }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

// The world box around the eight corners of `local` placed by `model`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& model);

}  // namespace hs
