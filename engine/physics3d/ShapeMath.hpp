#pragma once
// Internal to the physics module: conversions between glm and Bullet, and the small geometry the
// colliders share (closest points, coarse polyhedra for curved shapes).
#include <algorithm>
#include <cstdint>
#include <vector>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hs::physics {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

bool IsFinite(const glm::vec3& v);

// The point of segment [a, b] nearest to p.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// The point of triangle (a, b, c) nearest to p.
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

// Whether `f` comes down to `limit` anywhere on segment [a, b], for an f that is convex along it and changes
// by at most the distance moved (a signed distance to a convex shape). A golden-section search for the
// least value that stops as soon as a value reaches the limit, or the values left in the narrowed interval
// cannot; the answer holds to within 1e-6 of the segment's length.
template <class F>
bool ReachesOnSegment(const F& f, const glm::vec3& a, const glm::vec3& b, float limit) {
    constexpr float kShrink = 0.6180340f;
    constexpr int kSteps = 30;
    const float length = glm::length(b - a);
    auto at = [&](float x) { return f(a + (b - a) * x); };
    float f1 = at(0.5f);
    if (f1 <= limit) return true;
    if (f1 - 0.5f * length > limit) return false;
    if (at(0.0f) <= limit || at(1.0f) <= limit) return true;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kShrink, x2 = lo + kShrink;
    f1 = at(x1);
    float f2 = at(x2);
    for (int i = 0; i < kSteps; ++i) {
        if (std::min(f1, f2) <= limit) return true;
        // The least lies within [lo, hi], no lower than the best value there less the width.
        if (std::min(f1, f2) - (hi - lo) * length > limit) return false;
        if (f1 <= f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kShrink * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kShrink * (hi - lo);
            f2 = at(x2);
        }
    }
    return std::min(f1, f2) <= limit;
}

// Appends a box of half extents `half` placed at (position, rotation).
void AppendBox(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& half,
               std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices);
// Appends a capsule whose segment runs from `a` to `b` (equal points: a sphere) with `radius`.
void AppendCapsule(const glm::vec3& a, const glm::vec3& b, float radius, std::vector<glm::vec3>& vertices,
                   std::vector<uint32_t>& indices);

}  // namespace hs::physics
