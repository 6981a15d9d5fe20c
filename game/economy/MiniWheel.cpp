/*
 * Polls the needle against the zones each frame, keeps the multiplier of the last zone entered,
 * and lets OnTap freeze it into reward_. The tap opens the collect and double buttons: collecting
 * pays reward_ through moveableText, while Reward doubles the amount that a later collect will
 * pay. isStopped_ ends the polling after the tap and hasCollected_ bars a second payment or a late
 * doubling; both are reset when the wheel is enabled again.
 */
#include "game/economy/MiniWheel.hpp"

#include <string>

#include "engine/anim/TransformTween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/RewardWheel.hpp"
#include "game/economy/WheelSupport.hpp"
#include "game/effects/RewardValue.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Variables.hpp"

using namespace wheel_support;

void MiniWheel::Start() {
    const hs::Ref<MiniWheel> self(this);
    if (hs::Button* b = collectButton.Get())
        b->onClick.AddListener([self] {
            if (MiniWheel* w = self.Get()) w->CollectButtonClick();
        });
    if (hs::Button* b = doubleReward.Get())
        b->onClick.AddListener([self] {
            if (MiniWheel* w = self.Get()) w->DoubleRewardOnClick();
        });
}

void MiniWheel::OnEnable() {
    zones_ = SectorsUnder(zones ? zones.Get() : gameObject());
    // Cleared so that the zone under the needle counts as newly entered, even if it is the one
    // touched last time.
    touching_ = {};
    isStopped_ = false;
    hasCollected_ = false;
    SetClickable(tapToRotateButton, true);
    // Collect and double wait for the needle's result.
    SetClickable(collectButton, false);
    SetClickable(doubleReward, false);
    if (hs::TransformTween* sweep = needleTween.Get(); sweep && sweep->tween()) sweep->Play();
}

void MiniWheel::Update() {
    const hs::RectTransform* tip = needle.Get();
    if (!tip || isStopped_) return;
    const RewardValue* zone = SectorUnder(*tip, zones_);
    const hs::ObjectId id = zone ? zone->Id() : hs::ObjectId{};
    // Acts on a change of zone alone, so the label is not rebuilt every frame. In a gap between
    // zones the empty id is stored but the multiplier stays, and a tap there uses the zone just
    // left.
    if (id == touching_) return;
    touching_ = id;
    if (zone) OnZoneEntered(*zone);
}

void MiniWheel::OnZoneEntered(const RewardValue& zone) {
    rewardMultiplier_ = zone.multiplierValue;
    if (rewardTextMiniGame) rewardTextMiniGame->text = std::to_string(kBasePrize * rewardMultiplier_);
}

void MiniWheel::OnTap() {
    EndSpin.Invoke();
    if (hs::TransformTween* sweep = needleTween.Get()) sweep->Pause();
    isStopped_ = true;
    SetClickable(tapToRotateButton, false);
    ClickSound();
    reward_ = rewardMultiplier_ * kBasePrize;
    if (rewardText) rewardText->text = RewardWheel::ResultText(rewardMultiplier_, reward_);
    SetClickable(collectButton, true);
    SetClickable(doubleReward, reward_ != 0);
    if (reward_ != 0 && moveableText) {
        const hs::GameObject* from = cashIconMiniWheel ? cashIconMiniWheel->gameObject() : gameObject();
        // The false keeps this flight a preview: it shows the prize but owes no coins, which wait
        // for the collect press.
        moveableText->OnObjectEnableAtoB(ScreenPoint(from), FlightTarget(cashIcon), reward_, false);
    }
}

void MiniWheel::CollectButtonClick() {
    if (hasCollected_) return;
    hasCollected_ = true;
    SetClickable(collectButton, false);
    SetClickable(doubleReward, false);
    if (MovableTextEffect* effect = moveableText.Get()) {
        const hs::GameObject* from = collectButton ? collectButton->gameObject() : gameObject();
        effect->OnObjectEnable(ScreenPoint(from), reward_);
    }
    CollectButtonOnClick.Invoke();
    // The 2 s wait outlasts the label's 1 s flight.
    Invoke(&MiniWheel::InvokeNextStep, kNextStepDelay);
}

void MiniWheel::InvokeNextStep() {
    CollectButtonOnClick2.Invoke();
}

void MiniWheel::DoubleRewardOnClick() {
    Variables::_rewardType = Object_Type::MINI_REWARD;
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(gameObject());
    Ads::Current().ShowRewardedAd();
}

// Ignored after a collect, since the prize has been paid by then. Before it, 45 becomes 90 and
// another preview flies; CollectButtonClick pays the doubled amount.
void MiniWheel::Reward() {
    if (hasCollected_) return;
    SetClickable(doubleReward, false);
    reward_ *= 2;
    if (MovableTextEffect* effect = moveableText.Get()) {
        const hs::GameObject* from = doubleReward ? doubleReward->gameObject() : gameObject();
        effect->OnObjectEnableAtoB(ScreenPoint(from), FlightTarget(cashIcon), reward_, false);
    }
    if (rewardText) rewardText->text = "REWARD DOUBLED = " + std::to_string(reward_);
}
