/*
 * Describes the 2D physics components to the data registry by pairing field names with member
 * pointers. The colliders share AddCollider for their common fields and then add their own.
 */
#include "engine/physics2d/Physics2dRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/EdgeCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

namespace hs {

namespace {

// T must derive from Collider2D, because the member pointers are those of the base class. The
// builder is returned so that the caller can go on adding fields.
template <class T>
TypeBuilder<T> AddCollider(Registry& r, const char* name) {
    auto b = r.Add<T>(name);
    b.Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("density", &Collider2D::density)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
    return b;
}

}  // namespace

void RegisterPhysics2dTypes() {
    Registry& r = Registry::Get();
    r.AddEnum<RigidbodyType2D>({"Dynamic", "Kinematic", "Static"});
    r.Add<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
    // The box ends up with six fields: the five shared ones, then size.
    AddCollider<BoxCollider2D>(r, "BoxCollider2D").Field("size", &BoxCollider2D::size);
    AddCollider<CircleCollider2D>(r, "CircleCollider2D").Field("radius", &CircleCollider2D::radius);
    AddCollider<EdgeCollider2D>(r, "EdgeCollider2D").Field("points", &EdgeCollider2D::points);
}

}  // namespace hs
