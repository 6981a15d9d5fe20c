/*
 * Turns the points into a Box2D line shape: a two-sided edge for exactly two points, a chain for
 * three or more.
 */
#include "engine/physics2d/EdgeCollider2D.hpp"

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace hs {

std::unique_ptr<b2Shape> EdgeCollider2D::MakeShape(glm::vec2 scale) const {
    if (points.size() < 2) {
        Log::Warning("EdgeCollider2D on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "' needs at least two points; it stays inert");
        return nullptr;
    }
    std::vector<b2Vec2> vs;
    // The offset is added before scaling: x = 1 with offset 0.5 and scale 2 lands at 3. Negative
    // scales mirror the line.
    for (glm::vec2 p : points) vs.emplace_back((p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y);
    if (vs.size() == 2) {
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(vs[0], vs[1]);
        return edge;
    }
    auto chain = std::make_unique<b2ChainShape>();
    chain->CreateChain(vs.data(), static_cast<int32>(vs.size()), vs.front(), vs.back());
    return chain;
}

}  // namespace hs
