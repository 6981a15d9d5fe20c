#pragma once
// The entry point every screen calls for an advertisement, one per scene (`instance`: the last created). It
// is the game's Ads implementation, so screens below this subsystem reach it through Ads::Current(). Every
// call returns at once; ads appear later, or not at all.
//
// Interstitial policy (ShowInterstitialAd):
//   1. a device whose model (lower-cased) contains "huawei" or "honor" uses the mediation interstitial only:
//      shown if ready, otherwise a load is requested;
//   2. otherwise an app-open ad that is held and not yet closed has priority: nothing is shown;
//   3. otherwise ShowAd(): the direct network's interstitial if loaded (else it requests one), else the
//      mediation interstitial as in 1.
// Rewarded policy (ShowRewardedAd): such a device uses the mediation service; otherwise the direct network if
// it has a video loaded, else the mediation service. Mediation without a video shows nothing; the direct
// network without one requests one instead.
//
// The device rule is checked when the caller is created and again whenever the ad services' device model
// changes (the driver's `ads` command), so a test can change devices without a new scene.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/Ads.hpp"

class AdsCaller : public hs::Component, public Ads {
  public:
    static inline hs::Ref<AdsCaller> instance;

    void Awake() override;

    void ShowInterstitialAd() override;
    void ShowAd();
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerAvailable() override;
    void ShowRewardedAd() override;

    // Whether a device model takes the mediation-only road: "huawei" or "honor" in any letter case.
    static bool IsMediationOnlyDevice(std::string_view model);
    bool isMediationOnly();

  private:
    void CheckDevice();

    bool isHuaweiDevice = false;
    uint64_t checkedModelVersion_ = 0;
};
