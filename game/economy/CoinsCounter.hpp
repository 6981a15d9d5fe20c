#pragma once
// The menus' coin counter: the one place outside the knife game where the player's coins change. It shows
// UserPrefs::totalCoins on `coinsText`, and every change made through it is written to UserPrefs and saved at
// once, before any animation, so a count cut short (the panel closed, the scene changed) never loses coins.
// One counter per scene is reached through `instance` (the last one created).
//
//   UpdateCoins()          label = the saved total
//   UpdateCoins(coins)     total += coins (never below 0), saved; then the label counts from the old total
//                          to the new one: 1.0 s of game time later, over 2.0 s, ease-out quadratic
//   CoinsDeduction(coins)  total -= coins with no lower bound (the caller checks the price), saved, label at
//                          once, register sound
//   CoinsReward()          the rewarded-video prize: business event, then a 100-coin flight from the panel
//   WatchVideoCoins()      asks for a rewarded video paying whatever Variables::_rewardType holds
//   SetPosition()          moves the panel clear of the banner: positionWithoutBanner in the main-menu scene
//                          (build index 1), positionWithBanner anywhere else
//   CameraSetting()        the menu canvas in camera mode until the end of the next count
//
// Becoming active shows the saved total, drops a count in progress and runs SetPosition, so in a level's
// popups the panel is already clear of a banner that shows later. Counts and the panel movement are
// routines on this object's game time, so they pause with the game.
//
// Scene data: coinsText, coinIcon, tween (the panel that SetPosition moves; its anchoredPosition, canvas
// units), positionWithoutBanner, positionWithBanner, moveDuration (s, > 0), effet (may be empty: no flight,
// coins still paid).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class RectTransform;
class Text;
}  // namespace hs

class MovableTextEffect;

class CoinsCounter : public hs::Component {
  public:
    static constexpr float kCountDelay = 1.0f;     // s of game time before a count starts
    static constexpr float kCountDuration = 2.0f;  // s of game time a count lasts
    static constexpr int32_t kVideoCoins = 100;
    static constexpr int kMainMenuScene = 1;

    static inline hs::Ref<CoinsCounter> instance;

    hs::Ref<hs::Text> coinsText;
    hs::Ref<hs::RectTransform> tween;
    hs::Ref<MovableTextEffect> effet;
    // The counter's coin icon: where flights of won or spent coins end when their caller names no target.
    hs::Ref<hs::RectTransform> coinIcon;
    glm::vec2 positionWithoutBanner{0.0f};
    glm::vec2 positionWithBanner{0.0f};
    float moveDuration = 0.5f;

    void Awake() override;
    void OnEnable() override;

    void UpdateCoins();
    void UpdateCoins(int coins);
    void tweenOnUpdateCallBack(int newValue);
    void OnMovementTweenCompleted();
    void CoinsDeduction(int coins);
    void CoinsReward();
    void WatchVideoCoins();
    void SetPosition();
    void CashRegisterSound();
    void CameraSetting();

    // The value the label shows now (the driver and tests read it).
    int32_t shownNumber() const { return number; }
    // Whether a count is under way.
    bool isCounting() const { return counts_ > 0; }

  private:
    hs::Routine Count(int32_t from, int32_t to);
    hs::Routine MovePanel(glm::vec2 target);
    void Show(int32_t value);

    int32_t number = 0;
    int counts_ = 0;
    hs::RoutineHandle move_;
};
