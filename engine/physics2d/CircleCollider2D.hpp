#pragma once
// A circle collider of `radius` (world units before scale; the larger of the x and y scales applies).
#include "engine/physics2d/Collider2D.hpp"

namespace hs {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    // The radius in world units, with the object's scale.
    float WorldRadius() const;

  protected:
    std::unique_ptr<b2Shape> MakeShape(glm::vec2 scale) const override;
};

}  // namespace hs
