/*
 * Ties a collider's presence in the physics world to its component's life: enabling adds it,
 * disabling or destruction removes it, and Refresh does both in turn. The shape's placement and
 * scale come from the object's transform, while bounds are read from the Bullet object the world
 * holds. The ray and segment queries here are defaults for shapes that have no exact answer of
 * their own.
 */
#include "engine/physics3d/Collider.hpp"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace hs {

bool Collider::AsRoundedSegment(glm::vec3&, glm::vec3&, float&) const {
    return false;
}

bool Collider::CastRay(const glm::vec3&, const glm::vec3&, float, std::optional<RayEntry>&) const {
    return false;
}

// A copy is a new collider with the same settings, not yet in any world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), isStatic(other.isStatic), center(other.center) {}

Collider::~Collider() {
    if (!world_) return;
    // Kept in a local because removal ends the membership that world_ stands for, and
    // ForgetIgnores still needs the world afterwards.
    PhysicsWorld* world = world_;
    world->Remove(*this);
    world->ForgetIgnores(*this);
}

void Collider::OnEnable() {
    if (std::string fault = SizeFault(); !fault.empty()) {
        Log::Error("Collider on '" + gameObject()->Path() + "' stays out of the world: " + fault);
        return;
    }
    if (HasShape()) PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::Refresh() {
    // Removal comes before every check, so a collider that is now disabled, badly sized or empty
    // ends up out of the world.
    if (world_) world_->Remove(*this);
    if (!isActiveAndEnabled()) return;
    if (SizeFault().empty() && HasShape()) PhysicsWorld::Get().Add(*this);
}

int Collider::layer() const {
    int l = gameObject() ? gameObject()->layer : 0;
    // An out-of-range layer such as -1 or 32 counts as layer 0.
    return (l >= 0 && l < kLayerCount) ? l : 0;
}

glm::vec3 Collider::WorldScale() const {
    // A mirrored object with scale -2 gives 2, so shapes never get a negative size.
    return glm::abs(gameObject()->transform().lossyScale());
}

void Collider::ShapePose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = gameObject()->transform();
    position = t.TransformPoint(center);
    rotation = t.rotation();
}

void Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    min = max = glm::vec3(0.0f);
    if (!object_) return;
    btVector3 lo, hi;
    shape_->getAabb(object_->getWorldTransform(), lo, hi);
    min = glm::vec3(lo.x(), lo.y(), lo.z());
    max = glm::vec3(hi.x(), hi.y(), hi.z());
}

glm::vec3 AimPoint(const GameObject& object) {
    if (const Collider* shape = object.GetComponent<Collider>(); shape && shape->isInWorld()) {
        glm::vec3 min, max;
        shape->GetWorldBounds(min, max);
        return (min + max) * 0.5f;
    }
    return object.transform().position();
}

}  // namespace hs
