#pragma once
// The scene side of the physics module: registration of the collider and character-body components with
// their scene fields, and the layer names the content's build table gives.
//
// Scene fields: every collider has "isTrigger", "isStatic" and "center"; BoxCollider "size"; SphereCollider
// "radius"; CapsuleCollider "radius", "height", "direction"; MeshCollider "vertices", "triangles";
// CharacterBody "radius", "height", "stepOffset", "slopeLimit", "skinWidth".
#include <string>
#include <vector>

namespace hs {

// Registers the physics components; safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace hs
