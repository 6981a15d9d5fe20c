/*
 * Answers distance and ray queries for a sphere by formula from its synced pose and scale, and
 * supplies Bullet with a matching shape. The sphere also passes as a segment of no length with a
 * radius, which is how its triangles are made.
 */
#include "engine/physics3d/SphereCollider.hpp"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics3d/ShapeMath.hpp"

namespace hs {

std::string SphereCollider::SizeFault() const {
    // NaN fails no comparison with zero, so it needs the finite test; a radius of zero passes.
    if (!std::isfinite(radius) || radius < 0) return "sphere radius must not be negative";
    return {};
}

float SphereCollider::WorldRadius() const {
    return radius * std::max(shapeScale_.x, std::max(shapeScale_.y, shapeScale_.z));
}

// Must scale as WorldRadius does, or Bullet's shape and the formulas here would disagree.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(radius * std::max(scale.x, std::max(scale.y, scale.z)));
}

float SphereCollider::DistanceTo(const glm::vec3& worldPoint) const {
    return glm::length(worldPoint - posePosition_) - WorldRadius();
}

bool SphereCollider::AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    a = b = posePosition_;
    worldRadius = WorldRadius();
    return true;
}

// The result is always true; whether the ray hit is told by entry alone. The direction must have
// unit length, as the quadratic leaves out its square.
bool SphereCollider::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::optional<RayEntry>& entry) const {
    entry.reset();
    const float r = WorldRadius();
    const glm::vec3 m = origin - posePosition_;
    if (glm::length(m) - r < -kRayInside) return true;  // a ray from inside does not see the sphere
    const float c = glm::dot(m, m) - r * r;
    const float b = glm::dot(m, direction);
    const float disc = b * b - c;
    // From 5 units away, aimed at the centre of a sphere of radius 1: b = -5, c = 24, disc = 1, so
    // t = 4.
    if (c > 0.0f && (b > 0.0f || disc < 0.0f)) return true;
    const float t = c > 0.0f ? -b - std::sqrt(disc) : 0.0f;
    if (t > maxDistance) return true;
    const glm::vec3 n = m + direction * t;
    entry = RayEntry{t, r > 0.0f ? n / r : -direction};
    return true;
}

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    physics::AppendCapsule(posePosition_, posePosition_, WorldRadius(), vertices, indices);
}

}  // namespace hs
