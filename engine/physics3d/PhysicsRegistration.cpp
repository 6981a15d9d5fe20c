#include "engine/physics3d/PhysicsRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/physics3d/BoxCollider.hpp"
#include "engine/physics3d/CapsuleCollider.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/SphereCollider.hpp"

namespace hs {
namespace {

template <class T>
TypeBuilder<T> AddCollider(Registry& registry, std::string name) {
    TypeBuilder<T> builder = registry.Add<T>(std::move(name));
    builder.Field("isTrigger", &Collider::isTrigger)
        .Field("isStatic", &Collider::isStatic)
        .Field("center", &Collider::center)
        .Step("Refresh", &Collider::Refresh);
    return builder;
}

}  // namespace

void RegisterPhysicsTypes() {
    Registry& registry = Registry::Get();
    AddCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size);
    AddCollider<SphereCollider>(registry, "SphereCollider").Field("radius", &SphereCollider::radius);
    AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    AddCollider<MeshCollider>(registry, "MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
    AddCollider<CharacterBody>(registry, "CharacterBody")
        .Field("radius", &CharacterBody::radius)
        .Field("height", &CharacterBody::height)
        .Field("stepOffset", &CharacterBody::stepOffset)
        .Field("slopeLimit", &CharacterBody::slopeLimit)
        .Field("skinWidth", &CharacterBody::skinWidth)
        .Step("isGrounded", &CharacterBody::isGrounded);
}

}  // namespace hs
