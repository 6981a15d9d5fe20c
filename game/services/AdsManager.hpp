#pragma once
// Holds the two ad services and owns the reward dispatch. It lives in the boot scene and survives every
// scene load; `Instance` is the first one created (a later one survives too but never replaces it).
//
// Once a frame it moves the services' clock on (real time) and takes their notices on the main thread:
// - an ad shown: the analytics ad event (action Show, its type, the network's name, placement
//   "Interstitial" or "RewardedVideo"); a full-screen ad also stops game time and ducks the music until
//   it closes;
// - a reward earned: RewardRecieved();
// - the mediation banner loaded or failed: MyAppStart's banner events; the direct banner loaded: shown if a
//   screen asked for it (the direct wrapper shows a banner only once one has loaded).
//
// RewardRecieved pays by Variables::_rewardType and calls back the requesting screen through the flow
// controller's reward reference object, which it always clears at the end:
//   COINS         CoinsCounter.CoinsReward (100 coins)        no object needed
//   LEVELUNLOCK   LevelSelectionMenu.LevelUnlockReward
//   REWARD_WHEEL, SPIN_AGAIN   RewardWheel.Reward
//   WOMEN_DRESS   Shop2.Reward        UTENSILS     Shop.Reward
//   MINI_REWARD   MiniWheel.Reward    MODE         MainMenu.ModeUnlockReward
//   SKIP_LEVEL    the HUD's UIController.SkipLevelReward, then GameManager.SkipLevelDesignEvent
// A kind that needs the object, when the object is gone or lacks that component, sends the design event
// "Reward Failed " + the kind's name and pays nothing. Any other kind pays nothing.
//
// Scene data: myAppStart (the mediation start-up component; may be empty: the mediation has no banner).
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class AdNetwork;
struct AdNotice;
}  // namespace hs

class MyAppStart;

class AdsManager : public hs::Component {
  public:
    // The provider key that selects the direct network; any other selects the mediation service.
    static constexpr const char* kDirectKey = "direct";
    static constexpr const char* kMediationKey = "mediation";

    static inline hs::Ref<AdsManager> Instance;

    hs::Ref<MyAppStart> myAppStart;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void LoadBanner();
    bool IsBannerAvailable();
    bool IsInterstitialDirectReady();
    void ShowDirectInterstitial();
    bool IsInterstitialMediationReady();
    void ShowInterstitialMediation();
    void LoadInterstital();
    bool IsRewardedAdReady(std::string type);
    void ShowRewardedAd(std::string type);
    bool IsAppOpenAvailable();
    bool IsAppOpenClosed();
    void RewardRecieved();

    // Whether the last rewarded video was closed before its end (the ad screen says so to the player).
    bool wasLastVideoClosedEarly() const { return wasLastVideoClosedEarly_; }

  private:
    static hs::AdNetwork& Direct();
    static hs::AdNetwork& Mediation();
    void Handle(hs::AdNetwork& network, const hs::AdNotice& notice);
    void FullScreenOpened();
    void FullScreenClosed();
    // Calls `step` of `component` on the reward reference object; false when it is gone or lacks it.
    bool CallBack(std::string_view component, std::string_view step);

    bool wantsBanner_ = false;
    bool isFullScreen_ = false;
    float savedTimeScale_ = 1.0f;
    bool wasRewardEarned_ = false;
    bool wasLastVideoClosedEarly_ = false;
};
