#pragma once
// A capsule collider: `height` is the full length from tip to tip along the local axis `direction`
// (0 = X, 1 = Y, 2 = Z), `radius` is scaled by the larger of the two other scale components and `height`
// by the axis one. A height below twice the radius makes a sphere. Both must be zero or more.
#include "engine/physics3d/Collider.hpp"

namespace hs {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::string SizeFault() const override;
    float DistanceTo(const glm::vec3& worldPoint) const override;
    bool AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const override {
        WorldSegment(a, b, worldRadius);
        return true;
    }
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;

    // The segment between the centres of the two end spheres, and their radius, as placed now.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

}  // namespace hs
