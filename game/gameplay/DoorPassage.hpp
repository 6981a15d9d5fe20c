#pragma once
// Lets one body walk through a door's collider while the door is open, and blocks that body again once the
// door has shut and the body is kClearance clear of it. A door that kept blocking while open would pin a
// player between its leaf and the wall; one that blocked again at once would close onto the player.
#include "engine/core/Ref.hpp"
#include "engine/physics3d/Collider.hpp"

class DoorPassage {
  public:
    static constexpr float kClearance = 0.15f;  // m between the door and the body's capsule

    // From now on `door` does not block `body` (a second body replaces the first).
    void Let(hs::Collider& door, hs::Collider& body);
    // The door is closing: block the body again once the door is still and the body is clear of it.
    void Shut();
    // Call each frame with the door's collider and whether it still swings.
    void Update(hs::Collider* door, bool isSwinging);

    bool isPassing() const { return static_cast<bool>(body_); }

  private:
    hs::Ref<hs::Collider> body_;
    bool isShutting_ = false;
};
