/*
 * Collects the physics world's triangles for a walk-mesh build in two passes, the walkable layer
 * first and the other layers as blockers; without a world the result is empty.
 */
#include "engine/nav/NavSystem.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace hs {

NavGeometry NavSystem::Gather() {
    NavGeometry geometry;
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return geometry;
    const int walkable = world->NameToLayer(kWalkableLayer);
    // Layer 3 gives mask 8; an unknown layer gives 0, so nothing is marked walkable.
    const uint32_t floorMask = walkable >= 0 ? 1u << walkable : 0u;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    auto add = [&](uint32_t mask, bool isWalkable) {
        vertices.clear();
        indices.clear();
        if (mask) world->GatherTriangles(mask, vertices, indices, true);
        geometry.AddTriangles(vertices, indices, isWalkable);
    };
    add(floorMask, true);
    add(kAllLayers & ~floorMask, false);
    return geometry;
}

}  // namespace hs
