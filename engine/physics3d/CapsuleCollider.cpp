/*
 * Treats a capsule as a segment with a radius. Dims turns the local sizes and the scale into those
 * two numbers, and the Bullet shape, the distance test and the triangles are all built from them,
 * so they describe the same solid. SizeFault reports sizes the rest is not meant for.
 */
#include "engine/physics3d/CapsuleCollider.hpp"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics3d/ShapeMath.hpp"

namespace hs {
namespace {

struct CapsuleDims {
    float radius = 0;
    float halfSegment = 0;  // from the centre to an end sphere's centre
};

// For radius 0.5, height 2, axis Y and scale (1, 2, 3) the radius is 0.5 * 3 = 1.5 and the half
// segment 2 * 2 * 0.5 - 1.5 = 0.5.
CapsuleDims Dims(float radius, float height, int axis, const glm::vec3& scale) {
    int a = (axis >= 0 && axis <= 2) ? axis : 1;
    float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    CapsuleDims d;
    d.radius = radius * across;
    d.halfSegment = std::max(0.0f, height * scale[a] * 0.5f - d.radius);
    return d;
}

}  // namespace

std::string CapsuleCollider::SizeFault() const {
    // The finite test is needed on its own, since NaN passes the comparison with zero.
    if (!std::isfinite(radius) || radius < 0) return "capsule radius must not be negative";
    if (!std::isfinite(height) || height < 0) return "capsule height must not be negative";
    if (direction < 0 || direction > 2) return "capsule direction must be 0 (X), 1 (Y) or 2 (Z)";
    return {};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    CapsuleDims d = Dims(radius, height, direction, scale);
    // Bullet's capsules take the length between the end spheres' centres, not the length from tip
    // to tip.
    float cylinder = 2.0f * d.halfSegment;
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(d.radius, cylinder);
    }
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    CapsuleDims d = Dims(radius, height, direction, shapeScale_);
    glm::vec3 axis(0.0f);
    // An axis out of range falls back to Y here, in Dims and in MakeShape alike; the three must
    // agree.
    axis[(direction >= 0 && direction <= 2) ? direction : 1] = 1.0f;
    glm::vec3 offset = poseRotation_ * axis * d.halfSegment;
    a = posePosition_ - offset;
    b = posePosition_ + offset;
    worldRadius = d.radius;
}

float CapsuleCollider::DistanceTo(const glm::vec3& worldPoint) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    // Negative inside the capsule, zero on its surface.
    return glm::length(worldPoint - physics::ClosestOnSegment(worldPoint, a, b)) - r;
}

void CapsuleCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                      std::vector<uint32_t>& indices) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    physics::AppendCapsule(a, b, r, vertices, indices);
}

}  // namespace hs
