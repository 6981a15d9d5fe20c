/*
 * Turns the player's contact with the door into tween playback and leaves the blocking to
 * DoorPassage. Enter opens and lets the body through, exit reverses and asks for the block back,
 * and Update reports the swing each frame until the passage can restore it.
 */
#include "game/gameplay/AutoDoor.hpp"

#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics3d/Collider.hpp"

namespace {

bool IsPlayer(const hs::Collider& body) {
    return body.gameObject() && body.gameObject()->tag() == "Player";
}

}  // namespace

void AutoDoor::OnCollisionEnter(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayForward();
    if (auto* own = GetComponent<hs::Collider>()) passage_.Let(*own, other);
}

void AutoDoor::OnCollisionExit(hs::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* tween = GetComponent<hs::TransformTween>()) tween->PlayReverse();
    passage_.Shut();
}

void AutoDoor::Update() {
    const auto* tween = GetComponent<hs::TransformTween>();
    // Without a tween the door counts as still, so clearance alone decides.
    passage_.Update(GetComponent<hs::Collider>(), tween && tween->isPlaying());
}
