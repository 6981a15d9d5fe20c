#pragma once
// The reward wheel: a wheel of sectors (RewardValue) turns under a fixed pointer until the player taps; the
// prize is 15 coins times the multiplier of the sector the pointer last entered (0 before it entered any).
// No random number is drawn. After the result the player collects the prize, may double it once by a
// rewarded video, and on a menu wheel may buy another spin by a video.
//
//   becomes active    on a tutorial level during gameplay shows tutorialThumb; then spins, unless this is a
//                     menu wheel whose spin-again button is showing (it waits for a paid spin)
//   Spin              tap button clickable, collect and double not (nothing to take yet), the wheel
//                     turning, the prompt "15 x Wheel Reward"
//   RotateWheelButton stops the wheel where it is and shows "15 X m = prize", with a preview flight of
//                     the prize to cashIcon (nothing is paid yet); collect becomes clickable, double too
//                     when the prize is not 0, and spinAgain shows (hidden again by a spin, by doubling and
//                     by collect): a rewarded video buys another spin instead of this prize
//   CollectButtonClick  pays the prize once (flight to the coin counter), fires CollectButtonOnClick, and
//                     2.0 s later CollectButtonOnClick2; later presses pay nothing until a new spin
//   DoubleRewardOnClick / SpinAgain   ask for a rewarded video (REWARD_WHEEL / SPIN_AGAIN) with this
//                     wheel's object as the reward's receiver; Reward() is its call-back
//
// The pointer touches a sector when its centre lies inside the sector's rectangle (rotated with the wheel),
// checked every frame; entering a sector sets the multiplier.
//
// Scene data: tutorialThumb, rewardText, wheel (the AutoRotate that turns; its children carry the
// sectors), pointer, cashIcon (empty: the coin counter's icon), moveableText, tapToRotateButton,
// collectButton, doubleReward, spinAgain, the event lists StartSpin, EndSpin, CollectButtonOnClick,
// CollectButtonOnClick2. Any may be empty; what it names is then left alone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Button;
class RectTransform;
class Text;
}  // namespace hs

class AutoRotate;
class MovableTextEffect;
class RewardValue;

class RewardWheel : public hs::Component {
  public:
    static constexpr int32_t kBasePrize = 15;
    static constexpr float kNextStepDelay = 2.0f;  // s of game time from collect to CollectButtonOnClick2

    hs::Ref<hs::GameObject> tutorialThumb;
    hs::Ref<hs::Text> rewardText;
    hs::Ref<AutoRotate> wheel;
    hs::Ref<hs::RectTransform> pointer;
    hs::Ref<hs::RectTransform> cashIcon;
    hs::Ref<MovableTextEffect> moveableText;
    hs::Ref<hs::Button> tapToRotateButton;
    hs::Ref<hs::Button> collectButton;
    hs::Ref<hs::Button> doubleReward;
    hs::Ref<hs::GameObject> spinAgain;
    hs::EventList StartSpin;
    hs::EventList EndSpin;
    hs::EventList CollectButtonOnClick;
    hs::EventList CollectButtonOnClick2;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Spin();
    void StartWheelRotation();
    void RotateWheelButton();
    void EndWheelRotation();
    void OnRewardWheelClick();
    void CollectButtonClick();
    void InvokeNextStep();
    void DoubleRewardOnClick();
    void SpinAgain();
    void Reward();
    // The pointer entered a sector.
    void OnSectorEntered(const RewardValue& sector);

    int32_t reward() const { return reward_; }
    int32_t rewardMultiplier() const { return rewardMultiplier_; }
    bool hasCollected() const { return hasCollected_; }

    // "15 X 3 = 45".
    static std::string ResultText(int32_t multiplier, int32_t reward);

  private:
    void RequestVideo(int32_t kind);

    int32_t reward_ = 0;
    int32_t rewardMultiplier_ = 0;
    bool hasCollected_ = false;
    std::vector<hs::Ref<RewardValue>> sectors_;
    hs::ObjectId touching_;
};
