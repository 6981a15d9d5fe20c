#include "game/gameplay/AutoDoor.hpp"

#include <algorithm>

#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace {

bool IsPlayer(const hs::Collider& body) {
    return body.gameObject() && body.gameObject()->tag() == "Player";
}

// How far the body's surface is from the door's shape: the nearest of three points on a capsule's axis,
// less its radius; another shape by its origin.
float Gap(const hs::Collider& door, const hs::Collider& body) {
    const glm::vec3 origin = body.transform().position();
    const auto* capsule = dynamic_cast<const hs::CharacterBody*>(&body);
    if (!capsule) return door.DistanceTo(origin);
    const glm::vec3 middle = origin + capsule->center;
    const float half = std::max(capsule->height * 0.5f - capsule->radius, 0.0f);
    float best = door.DistanceTo(middle);
    for (float y : {-half, half}) best = std::min(best, door.DistanceTo(middle + glm::vec3(0.0f, y, 0.0f)));
    return best - capsule->radius;
}

}  // namespace

void AutoDoor::OnCollisionEnter(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayForward();
    if (auto* own = GetComponent<hs::Collider>()) hs::PhysicsWorld::Get().IgnoreCollision(*own, other);
    passing_ = hs::Ref<hs::Collider>(&other);
    isClosing_ = false;
}

void AutoDoor::OnCollisionExit(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayReverse();
    isClosing_ = true;
}

void AutoDoor::Update() {
    if (!isClosing_) return;
    hs::Collider* body = passing_.Get();
    auto* own = GetComponent<hs::Collider>();
    if (!body || !own) {
        isClosing_ = false;
        passing_ = {};
        return;
    }
    const auto* tween = GetComponent<hs::TransformTween>();
    if ((tween && tween->isPlaying()) || Gap(*own, *body) < kClearance) return;
    hs::PhysicsWorld::Get().IgnoreCollision(*own, *body, false);
    isClosing_ = false;
    passing_ = {};
}
