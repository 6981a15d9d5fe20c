#pragma once
// A line collider through `points` (local units before scale, at least two; one-sided nothing: both faces
// collide). Fewer than two points make no shape, which leaves the collider inert and is logged.
#include <vector>

#include "engine/physics2d/Collider2D.hpp"

namespace hs {

class EdgeCollider2D : public Collider2D {
  public:
    std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

  protected:
    std::unique_ptr<b2Shape> MakeShape(glm::vec2 scale) const override;
};

}  // namespace hs
