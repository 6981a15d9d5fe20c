#pragma once
// Registers the 2D physics components (Rigidbody2D, BoxCollider2D, CircleCollider2D, EdgeCollider2D) and
// the body-type enumeration with the data registry.
namespace hs {

void RegisterPhysics2dTypes();

}  // namespace hs
