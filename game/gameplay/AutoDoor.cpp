#include "game/gameplay/AutoDoor.hpp"

#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace {

bool IsPlayer(const hs::Collider& body) {
    return body.gameObject() && body.gameObject()->tag == "Player";
}

}  // namespace

void AutoDoor::OnCollisionEnter(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayForward();
    if (auto* own = GetComponent<hs::Collider>()) hs::PhysicsWorld::Get().IgnoreCollision(*own, other);
}

void AutoDoor::OnCollisionExit(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayReverse();
    if (auto* own = GetComponent<hs::Collider>()) hs::PhysicsWorld::Get().IgnoreCollision(*own, other, false);
}
