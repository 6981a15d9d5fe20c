#pragma once
// A box collider: `size` is the full extent along the object's local axes, centred on `center`, scaled by
// the object's scale. Every component of `size` must be zero or more.
#include "engine/physics3d/Collider.hpp"

namespace hs {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};

    std::string SizeFault() const override;
    float DistanceTo(const glm::vec3& worldPoint) const override;
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::optional<RayEntry>& entry) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

}  // namespace hs
