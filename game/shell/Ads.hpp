#pragma once
// The game's one door to advertisements. Screens ask for an interstitial at a natural break, for a banner to
// show or hide, or for a rewarded video after they have set Variables::_rewardType (and, for a reward that
// calls them back, registered their object as the flow controller's reward reference object). Every request
// returns at once; an ad appears later or not at all, and no screen waits for one.
//
// The ads caller (game/services) implements this interface and registers itself when it is created; the last
// one registered that still exists serves (a scene's own caller, else the boot scene's). Without one,
// Current() is an inert implementation: nothing is shown, no banner is available and no reward arrives.
#include <vector>

#include "engine/core/Ref.hpp"

namespace hs {
class Component;
}

class Ads {
  public:
    virtual ~Ads() = default;

    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerAvailable() = 0;

    // The registered implementation, or the inert one.
    static Ads& Current();
    // `component` must also derive from Ads; it serves until it is destroyed or another registers.
    static void Register(hs::Component& component);
    // While set, `ads` serves instead of every registered implementation (tests that watch the requests).
    static void SetTestDouble(Ads* ads) { testDouble_ = ads; }
    // Back to the inert implementation (tests, via ResetGameStatics).
    static void Reset();

  private:
    static inline std::vector<hs::Ref<hs::Component>> registered_;
    static inline Ads* testDouble_ = nullptr;
};
