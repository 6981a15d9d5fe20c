#pragma once
// Start-up and operations of the mediation service: initialisation with the app key, its banner and its
// rewarded video. On its first frame it logs its start-up lines, enables client-side reward callbacks, logs
// the advertiser id, runs the integration check and initialises the service.
//
// Banner sizes map one to one, in order, onto the service's four predefined sizes (any other value: the
// last). bannerPosition: 1 top, 2 bottom. isBannerAvailable follows the banner's load notices.
//
// Scene data: _BannerSize, bannerPosition, androidAppKey (may be empty).
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"

class MyAppStart : public hs::Component {
  public:
    enum class BannerSize : int32_t { BANNER = 0, LARGE = 1, RECTANGLE = 2, SMART = 3 };
    static constexpr const char* kPlacement = "RewardedVideo";

    BannerSize _BannerSize = BannerSize::BANNER;
    int32_t bannerPosition = 1;
    std::string androidAppKey;

    void Start() override;
    void OnApplicationPause(bool isPaused);

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(int code, std::string description);
    void ShowRewardedVideo();
    bool IsRewardedAdReady();
    bool IsBannerAvailable() const { return isBannerAvailable; }

    // The service's predefined size for a BannerSize value ("BANNER", "LARGE", "RECTANGLE", "SMART").
    static const char* ServiceBannerSize(int32_t size);

  private:
    bool isBannerAvailable = false;
};
