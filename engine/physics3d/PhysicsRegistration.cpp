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

// A size field that makes the collider's shape impossible (a negative size) is a located content fault; the
// collider keeps the bad value and stays out of the world.
// With `isLastField`, the field completes the shape and any fault is reported after it.
void CheckSizesOf(Registry& registry, const std::string& typeName, std::initializer_list<const char*> fields,
                  bool isLastField = false) {
    ComponentType* type = registry.FindMutable(typeName);
    if (!type) return;
    for (FieldInfo& field : type->fields) {
        bool isSize = false;
        for (const char* f : fields) isSize = isSize || field.name == f;
        if (!isSize) continue;
        auto read = field.read;
        field.read = [read, isLastField](Component& c, const Json& j, ReadContext& ctx) {
            auto& collider = static_cast<Collider&>(c);
            bool wasValid = isLastField || collider.SizeFault().empty();
            read(c, j, ctx);
            if (std::string fault = collider.SizeFault(); wasValid && !fault.empty()) ctx.Fault(fault);
        };
    }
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
    CheckSizesOf(registry, "BoxCollider", {"size"});
    CheckSizesOf(registry, "SphereCollider", {"radius"});
    CheckSizesOf(registry, "CapsuleCollider", {"radius", "height", "direction"});
    // Fields are read in name order, so a mesh is checked once both lists are in.
    CheckSizesOf(registry, "MeshCollider", {"vertices"}, true);
    CheckSizesOf(registry, "CharacterBody", {"radius", "height", "stepOffset", "slopeLimit", "skinWidth"});
}

}  // namespace hs
