#pragma once
// The mini wheel: a needle sweeps over a row of multiplier zones (RewardValue) until the player taps; the
// prize is 15 coins times the multiplier of the zone the needle last entered, shown live on
// rewardTextMiniGame while it sweeps. Collect and doubling work as on the reward wheel: both wait for the
// tap's result (double only for a prize above 0), the prize is paid once, and doubled at most once by a
// rewarded video (MINI_REWARD).
//
// The needle's sweep is a looping TransformTween on the needle (scene data); the tap pauses it where it is,
// and it sweeps again the next time the mini wheel becomes active.
//
// Scene data: rewardText, rewardTextMiniGame, needle, needleTween, zones (the parent of the zones; empty:
// this object), cashIcon, cashIconMiniWheel (where the preview flight starts), moveableText,
// tapToRotateButton, collectButton, doubleReward, EndSpin, CollectButtonOnClick, CollectButtonOnClick2.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Button;
class RectTransform;
class Text;
class TransformTween;
}  // namespace hs

class MovableTextEffect;
class RewardValue;

class MiniWheel : public hs::Component {
  public:
    static constexpr int32_t kBasePrize = 15;
    static constexpr float kNextStepDelay = 2.0f;

    hs::Ref<hs::Text> rewardText;
    hs::Ref<hs::Text> rewardTextMiniGame;
    hs::Ref<hs::RectTransform> needle;
    hs::Ref<hs::TransformTween> needleTween;
    hs::Ref<hs::GameObject> zones;
    hs::Ref<hs::RectTransform> cashIcon;
    hs::Ref<hs::RectTransform> cashIconMiniWheel;
    hs::Ref<MovableTextEffect> moveableText;
    hs::Ref<hs::Button> tapToRotateButton;
    hs::Ref<hs::Button> collectButton;
    hs::Ref<hs::Button> doubleReward;
    hs::EventList EndSpin;
    hs::EventList CollectButtonOnClick;
    hs::EventList CollectButtonOnClick2;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void OnTap();
    void CollectButtonClick();
    void InvokeNextStep();
    void DoubleRewardOnClick();
    void Reward();
    void OnZoneEntered(const RewardValue& zone);

    int32_t reward() const { return reward_; }
    int32_t rewardMultiplier() const { return rewardMultiplier_; }

  private:
    int32_t reward_ = 0;
    int32_t rewardMultiplier_ = 0;
    bool isStopped_ = false;
    bool hasCollected_ = false;
    std::vector<hs::Ref<RewardValue>> zones_;
    hs::ObjectId touching_;
};
