/*
 * Builds the box from half extents; the absolute value keeps them positive under a mirrored scale,
 * and extents within Box2D's slop give no shape.
 */
#include "engine/physics2d/BoxCollider2D.hpp"

#include <cmath>

#include <box2d/box2d.h>

namespace hs {

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(glm::vec2 scale) const {
    const glm::vec2 half = glm::abs(size * scale) * 0.5f;
    if (half.x <= b2_linearSlop || half.y <= b2_linearSlop) return nullptr;
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(half.x, half.y, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    return box;
}

}  // namespace hs
