/*
 * Turns a spinning wheel into a prize and takes it through collecting, doubling or another spin.
 * Spin opens a round, Update records the multiplier of the sector under the pointer, and
 * RotateWheelButton ends the round through EndWheelRotation and OnRewardWheelClick, which fix
 * reward_. Both videos are requested through RequestVideo, and Reward reads Variables::_rewardType
 * to tell a doubling from a new spin. hasCollected_ marks the round as paid, and only Spin clears
 * it.
 */
#include "game/economy/RewardWheel.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/WheelSupport.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/effects/RewardValue.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Variables.hpp"

using namespace wheel_support;

// MiniWheel builds its text here too, so the first number shown is this class's kBasePrize; the
// two constants must stay equal for both texts to add up.
std::string RewardWheel::ResultText(int32_t multiplier, int32_t reward) {
    return std::to_string(kBasePrize) + " X " + std::to_string(multiplier) + " = " + std::to_string(reward);
}

void RewardWheel::Awake() {
    // Listeners hold a handle, so a button that outlives the wheel calls nothing.
    const hs::Ref<RewardWheel> self(this);
    if (hs::Button* b = collectButton.Get())
        b->onClick.AddListener([self] {
            if (RewardWheel* w = self.Get()) w->CollectButtonClick();
        });
    if (hs::Button* b = doubleReward.Get())
        b->onClick.AddListener([self] {
            if (RewardWheel* w = self.Get()) w->DoubleRewardOnClick();
        });
}

void RewardWheel::OnEnable() {
    sectors_ = SectorsUnder(wheel ? wheel->gameObject() : gameObject());
    touching_ = {};
    const GameManager* game = GameManager::Instance.Get();
    const bool isGameplay = game && game->isGameplay;
    if (isGameplay && IsTutorialLevel() && tutorialThumb) tutorialThumb->SetActive(true);
    // A collect hides spinAgain, so a menu wheel enabled again afterwards spins at once, while one
    // left on an uncollected result keeps that result.
    const bool isSpinAgainShown = spinAgain && spinAgain->activeSelf();
    if (isGameplay || !isSpinAgainShown) Spin();
}

void RewardWheel::Update() {
    const hs::RectTransform* tip = pointer.Get();
    if (!tip) return;
    const RewardValue* sector = SectorUnder(*tip, sectors_);
    const hs::ObjectId id = sector ? sector->Id() : hs::ObjectId{};
    // Only a change of sector counts. Between sectors the empty id is stored and the last
    // multiplier stays in force, so stopping in a gap still uses the sector just left.
    if (id == touching_) return;
    touching_ = id;
    if (sector) OnSectorEntered(*sector);
}

void RewardWheel::OnSectorEntered(const RewardValue& sector) {
    rewardMultiplier_ = sector.multiplierValue;
}

void RewardWheel::Spin() {
    // Allows the new round to be paid; without this, collect would return early after the first
    // prize.
    hasCollected_ = false;
    SetClickable(tapToRotateButton, true);
    // Nothing to collect or double while the wheel turns: a video watched then would double nothing.
    SetClickable(collectButton, false);
    SetClickable(doubleReward, false);
    if (spinAgain) spinAgain->SetActive(false);
    StartWheelRotation();
    if (rewardText) rewardText->text = std::to_string(kBasePrize) + " x Wheel Reward";
}

void RewardWheel::StartWheelRotation() {
    StartSpin.Invoke();
    if (AutoRotate* w = wheel.Get()) w->SetRotate(true);
}

void RewardWheel::RotateWheelButton() {
    EndWheelRotation();
}

void RewardWheel::EndWheelRotation() {
    // EndSpin's listeners run before the wheel is stopped and before the prize is worked out.
    EndSpin.Invoke();
    if (AutoRotate* w = wheel.Get()) w->SetRotate(false);
    OnRewardWheelClick();
}

void RewardWheel::OnRewardWheelClick() {
    if (IsTutorialGameplay() && tutorialThumb) tutorialThumb->SetActive(false);
    SetClickable(tapToRotateButton, false);
    ClickSound();
    // Fixes the prize at this moment: a multiplier of 4 gives 60. Update keeps running, but a
    // sector entered later changes only the multiplier, not this prize.
    reward_ = rewardMultiplier_ * kBasePrize;
    if (rewardText) rewardText->text = ResultText(rewardMultiplier_, reward_);
    SetClickable(collectButton, true);
    // A prize of 0 can be collected but not doubled, as twice nothing is nothing; the preview
    // flight below is skipped for the same reason.
    SetClickable(doubleReward, reward_ != 0);
    // Another spin for a video, until the prize is doubled or collected.
    if (spinAgain) spinAgain->SetActive(true);
    if (reward_ != 0 && moveableText)
        moveableText->OnObjectEnableAtoB(ScreenPoint(gameObject()), FlightTarget(cashIcon), reward_, false);
}

void RewardWheel::CollectButtonClick() {
    // Each spin pays once: a second press would be a coin source without end.
    if (hasCollected_) return;
    // Set before the payment and the event list, so a listener that calls this method again pays
    // nothing.
    hasCollected_ = true;
    SetClickable(collectButton, false);
    SetClickable(doubleReward, false);
    if (spinAgain) spinAgain->SetActive(false);
    if (MovableTextEffect* effect = moveableText.Get()) {
        const hs::GameObject* from = collectButton ? collectButton->gameObject() : gameObject();
        // Unlike the preview flights, this one owes reward_ to the coin total, including any
        // doubling done before.
        effect->OnObjectEnable(ScreenPoint(from), reward_);
    }
    CollectButtonOnClick.Invoke();
    Invoke(&RewardWheel::InvokeNextStep, kNextStepDelay);
}

void RewardWheel::InvokeNextStep() {
    CollectButtonOnClick2.Invoke();
}

void RewardWheel::RequestVideo(int32_t kind) {
    // Kind and receiver are stored before the video is asked for, because Reward takes no argument
    // and chooses its branch by the stored kind.
    Variables::_rewardType = static_cast<Object_Type>(kind);
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(gameObject());
    Ads::Current().ShowRewardedAd();
}

void RewardWheel::DoubleRewardOnClick() {
    RequestVideo(static_cast<int32_t>(Object_Type::REWARD_WHEEL));
}

void RewardWheel::SpinAgain() {
    RequestVideo(static_cast<int32_t>(Object_Type::SPIN_AGAIN));
}

void RewardWheel::Reward() {
    if (Variables::_rewardType == Object_Type::REWARD_WHEEL) {
        // A prize already collected is not doubled afterwards.
        if (hasCollected_) return;
        // Disabled first, so one round's prize cannot be doubled again from the button.
        SetClickable(doubleReward, false);
        if (spinAgain) spinAgain->SetActive(false);  // the doubled prize is the one to collect
        // A prize of 45 becomes 90. Nothing is paid here; the flight below is a preview and
        // CollectButtonClick pays the new amount.
        reward_ *= 2;
        if (MovableTextEffect* effect = moveableText.Get()) {
            const hs::GameObject* from = doubleReward ? doubleReward->gameObject() : gameObject();
            effect->OnObjectEnableAtoB(ScreenPoint(from), FlightTarget(cashIcon), reward_, false);
        }
        if (rewardText) rewardText->text = "REWARD DOUBLED = " + std::to_string(reward_);
    } else if (Variables::_rewardType == Object_Type::SPIN_AGAIN) {
        if (spinAgain) spinAgain->SetActive(false);
        // Gives up a prize not yet collected: the next stop overwrites reward_.
        Spin();
    }
}
