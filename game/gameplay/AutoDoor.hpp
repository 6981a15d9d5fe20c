#pragma once
// A door that swings open by itself when the player's body bumps into it, and back when the contact ends
// (a swing door between two rooms). It needs a rotation TransformTween (closed → open) and a collider on its
// own object; the tween is played forward to open and in reverse to close.
//
// Rules:
// - Only a body whose object is tagged "Player" opens it. On that contact the door stops blocking that
//   body, so the player walks through the swinging door.
// - When the contact ends the door swings back. It blocks that body again once it is shut and the body is
//   kClearance clear of it, so the next bump opens it once more (a door that let the player pass for ever
//   would be walked through while shut, and one that blocked at once would close onto the player):
//   DoorPassage.
#include "engine/core/Component.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsListener.hpp"
#include "game/gameplay/DoorPassage.hpp"

class AutoDoor : public hs::Component, public hs::PhysicsListener {
  public:
    void OnCollisionEnter(hs::Collider& other) override;
    void OnCollisionExit(hs::Collider& other) override;
    void Update() override;

    bool isPassing() const { return passage_.isPassing(); }

  private:
    DoorPassage passage_;
};
