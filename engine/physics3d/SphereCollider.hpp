#pragma once
// A sphere collider of `radius` around `center`, scaled by the largest component of the object's scale.
// The radius must be zero or more.
#include "engine/physics3d/Collider.hpp"

namespace hs {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    std::string SizeFault() const override;
    float DistanceTo(const glm::vec3& worldPoint) const override;
    bool AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const override;
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::optional<RayEntry>& entry) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

  private:
    float WorldRadius() const;
};

}  // namespace hs
