/*
 * Lets one body at a time through a door by switching off collision between the pair, then
 * restores it later. Let opens the pair, Shut only marks it for closing, and Update, called each
 * frame, restores it once the door is still and the body is clear.
 */
#include "game/gameplay/DoorPassage.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace {

// How far the body's surface is from the door's shape: the nearest of three points on a capsule's axis,
// less its radius; another shape by its origin.
float Gap(const hs::Collider& door, const hs::Collider& body) {
    const glm::vec3 origin = body.transform().position();
    const auto* capsule = dynamic_cast<const hs::CharacterBody*>(&body);
    if (!capsule) return door.DistanceTo(origin);
    const glm::vec3 middle = origin + capsule->center;
    // Distance from the middle to the centre of each end cap: height 1.8 and radius 0.3 give 0.6.
    // A capsule no taller than its diameter gives 0 and is measured as a sphere.
    const float half = std::max(capsule->height * 0.5f - capsule->radius, 0.0f);
    float best = door.DistanceTo(middle);
    for (float y : {-half, half}) best = std::min(best, door.DistanceTo(middle + glm::vec3(0.0f, y, 0.0f)));
    return best - capsule->radius;
}

}  // namespace

void DoorPassage::Let(hs::Collider& door, hs::Collider& body) {
    hs::Collider* previous = body_.Get();
    // Only one body is remembered, so the previous one must be blocked again before its handle is
    // overwritten.
    if (previous && previous != &body) hs::PhysicsWorld::Get().IgnoreCollision(door, *previous, false);
    hs::PhysicsWorld::Get().IgnoreCollision(door, body);
    body_ = hs::Ref<hs::Collider>(&body);
    // A new contact while the door is closing cancels the pending restore.
    isShutting_ = false;
}

void DoorPassage::Shut() {
    if (body_) isShutting_ = true;
}

void DoorPassage::Update(hs::Collider* door, bool isSwinging) {
    if (!isShutting_) return;
    hs::Collider* body = body_.Get();
    // With either side gone there is no pair left to restore, so the passage just forgets it.
    if (!body || !door) {
        isShutting_ = false;
        body_ = {};
        return;
    }
    if (isSwinging || Gap(*door, *body) < kClearance) return;
    hs::PhysicsWorld::Get().IgnoreCollision(*door, *body, false);
    isShutting_ = false;
    body_ = {};
}
