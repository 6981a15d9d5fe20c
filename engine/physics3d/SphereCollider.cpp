#include "engine/physics3d/SphereCollider.hpp"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics3d/ShapeMath.hpp"

namespace hs {

std::string SphereCollider::SizeFault() const {
    if (!std::isfinite(radius) || radius < 0) return "sphere radius must not be negative";
    return {};
}

float SphereCollider::WorldRadius() const {
    return radius * std::max(shapeScale_.x, std::max(shapeScale_.y, shapeScale_.z));
}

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

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    physics::AppendCapsule(posePosition_, posePosition_, WorldRadius(), vertices, indices);
}

}  // namespace hs
