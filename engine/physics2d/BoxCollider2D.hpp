#pragma once
// A rectangle collider: `size` (world units before scale) centred on the offset, turned with its object.
#include "engine/physics2d/Collider2D.hpp"

namespace hs {

class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size{1.0f};

  protected:
    std::unique_ptr<b2Shape> MakeShape(glm::vec2 scale) const override;
};

}  // namespace hs
