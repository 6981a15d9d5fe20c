#include "engine/physics3d/BoxCollider.hpp"

#include <btBulletCollisionCommon.h>

#include "engine/physics3d/ShapeMath.hpp"

namespace hs {

using physics::ToBt;

std::string BoxCollider::SizeFault() const {
    if (!physics::IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0)
        return "box size must not be negative";
    return {};
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    auto box = std::make_unique<btBoxShape>(ToBt(size * scale * 0.5f));
    // A box keeps its margin inside its extents; a thin box (a floor tile, a door) must not lose them all.
    glm::vec3 half = size * scale * 0.5f;
    float smallest = std::min(half.x, std::min(half.y, half.z));
    if (smallest < 0.04f) box->setMargin(std::max(0.0f, smallest * 0.5f));
    return box;
}

float BoxCollider::DistanceTo(const glm::vec3& worldPoint) const {
    glm::vec3 half = size * shapeScale_ * 0.5f;
    glm::vec3 local = glm::inverse(poseRotation_) * (worldPoint - posePosition_);
    glm::vec3 q = glm::abs(local) - half;
    float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
    float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    return outside + inside;
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    physics::AppendBox(posePosition_, poseRotation_, size * shapeScale_ * 0.5f, vertices, indices);
}

}  // namespace hs
