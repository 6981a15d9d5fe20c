#pragma once
// The level scene's hub, on the same object as GameplayManager: it starts the level set-up when it is made,
// holds what gameplay components share (the player, the parked walking player on car levels, the player's
// senses, the main camera) and turns the first completion or failure request into the outcome.
//
// Outcome states: running -> complete-pending (popup after the delay) | event road (fade, then the level's
// own completion events) | failed (popup after kFailDelay). A completion request counts only while running;
// a failure request is refused after the popup road or a failure, but still taken on the event road.
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Camera;
class GameObject;
}  // namespace hs

class GameplayManager;
class PlayerCollisionController;

class References : public hs::Component {
  public:
    static constexpr float kFailDelay = 2.0f;         // s before the fail popup
    static constexpr float kHudPlaneDistance = 0.4f;  // the menu canvas in front of the level camera

    static inline hs::Ref<References> Instance;

    hs::Ref<hs::GameObject> player;
    hs::Ref<hs::GameObject> backupPlayer;
    hs::Ref<PlayerCollisionController> playerController;
    hs::Ref<GameplayManager> gameplayManager;
    hs::Ref<hs::Camera> mainCamera;
    bool isCarDriveLevel = false;
    bool isTutorialLevel = false;

    void Awake() override;
    void Start() override;

    void SetVariables();
    void LevelComplete(float delay);
    void LevelCompleteInvoke();
    void InvokeAd();
    void LevelFail();
    void LevelFailDelay();
    bool IsEventNull(const hs::EventList& currentEvent);
    // For the reward games, which cannot name this class: whether the level is the tutorial level.
    bool IsTutorialLevel() const { return isTutorialLevel; }

    bool isLevelComplete() const { return isLevelComplete_; }
    bool isLevelFail() const { return isLevelFail_; }

  private:
    bool isLevelComplete_ = false;
    bool isLevelFail_ = false;
    bool eventPerformed_ = false;
    bool hasPersistentTarget_ = false;
};
