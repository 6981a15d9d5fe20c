#include "engine/physics3d/BoxCollider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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

bool BoxCollider::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          std::optional<RayEntry>& entry) const {
    entry.reset();
    if (DistanceTo(origin) < -kRayInside) return true;  // a ray from inside does not see the box
    const glm::vec3 half = size * shapeScale_ * 0.5f;
    const glm::quat toLocal = glm::inverse(poseRotation_);
    const glm::vec3 o = toLocal * (origin - posePosition_);
    const glm::vec3 d = toLocal * direction;
    // The slabs of the three axes: the ray is inside the box between the last entry and the first exit.
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (std::abs(o[a]) > half[a]) return true;
            continue;
        }
        float t0 = (-half[a] - o[a]) / d[a], t1 = (half[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterAxis = a;
        leave = std::min(leave, t1);
    }
    if (enterAxis < 0 || enter > leave || leave < 0.0f || enter > maxDistance) return true;
    enter = std::max(enter, 0.0f);  // on the surface
    glm::vec3 normal(0.0f);
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    entry = RayEntry{enter, poseRotation_ * normal};
    return true;
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    physics::AppendBox(posePosition_, poseRotation_, size * shapeScale_ * 0.5f, vertices, indices);
}

}  // namespace hs
