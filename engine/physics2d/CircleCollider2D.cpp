/*
 * Builds a circle whose radius follows the larger absolute x or y scale, since a Box2D circle
 * cannot become an ellipse.
 */
#include "engine/physics2d/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"

namespace hs {

float CircleCollider2D::WorldRadius() const {
    const glm::vec3 s = gameObject() ? gameObject()->transform().lossyScale() : glm::vec3(1.0f);
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(glm::vec2 scale) const {
    // Must match WorldRadius: radius 0.5 at scale (2, -3) gives 1.5 in both.
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    if (r <= 0.0f) return nullptr;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = r;
    circle->m_p.Set(offset.x * scale.x, offset.y * scale.y);
    return circle;
}

}  // namespace hs
