#pragma once
// A door-like object the player operates with the action button: a room door, the fridge, a cupboard, the
// oven door, a table, a car door; its own text `tag` (not the scene object's tag) says which. Using it plays
// its open animation, may consume a door task near it, and fires OnAction.
//
// Rules:
// - An empty `tag` means "not usable now": the sight test does not offer it. Doors and fridges empty it
//   while open and get it back when they close by themselves (kDoorCloseDelay, kFridgeCloseDelay).
// - A use first cancels this object's own pending closes; a refused use (already open) does nothing else.
// - On the tutorial level only objects marked `tutorialObject` are usable, and nothing closes by itself.
// - An open room door does not block the player's body, so its leaf cannot pin the player against a wall;
//   it blocks it again once it has swung shut and the player is clear of it (DoorPassage).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "game/gameplay/DoorPassage.hpp"

namespace hs {
class Animator;
}  // namespace hs

class ObjectTag : public hs::Component {
  public:
    static constexpr float kDoorCloseDelay = 20.0f;
    static constexpr float kFridgeCloseDelay = 80.0f;
    static constexpr float kOvenCloseDelay = 2.0f;

    std::string tag;
    std::vector<hs::Ref<hs::Animator>> anim;
    hs::EventList OnAction;
    bool tutorialObject = false;

    void Start() override;
    void Update() override;

    void Action(bool isPlayerOutside);
    void CloseDoor();
    void DoorOpen();
    void AnimHandler(int trigger);
    // For scene events: the object's rotation tween runs from (0, 270, 0) to (0, 360, 0) from now on.
    void TweenSetValue();
    void CloseOvan();
    void CloseOvanInvoke();
    bool isOpen() const { return isOpen_; }

  private:
    void Trigger(int32_t id);
    void LetPlayerThrough();
    bool IsTutorialLevel() const;

    bool isOpen_ = false;
    std::string tagReference_;
    DoorPassage passage_;  // a room door lets the player through while open
};
