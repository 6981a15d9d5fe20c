#pragma once
// Internal to engine/anim: the few transform reads and writes that clips and tweens make, in one place, so
// a change of Transform's interface touches this file only.
#include <glm/glm.hpp>

#include "engine/core/Transform.hpp"

namespace hs::anim {

inline glm::vec3 LocalPosition(const Transform& t) {
    return t.localPosition();
}
inline void SetLocalPosition(Transform& t, const glm::vec3& v) {
    t.SetLocalPosition(v);
}
inline glm::vec3 LocalScale(const Transform& t) {
    return t.localScale();
}
inline void SetLocalScale(Transform& t, const glm::vec3& v) {
    t.SetLocalScale(v);
}

}  // namespace hs::anim
