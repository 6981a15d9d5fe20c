#pragma once
// Stands in for the game's ads while a shell test watches what the screens ask of them: it counts each
// request and shows nothing. Installed for its lifetime.
#include "game/shell/Ads.hpp"

namespace shell_testing {

class RecordingAds final : public Ads {
  public:
    RecordingAds() { Ads::SetTestDouble(this); }
    ~RecordingAds() override { Ads::SetTestDouble(nullptr); }
    RecordingAds(const RecordingAds&) = delete;
    RecordingAds& operator=(const RecordingAds&) = delete;

    void ShowInterstitialAd() override { ++interstitials; }
    void ShowRewardedAd() override { ++rewardedAsks; }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    bool IsBannerAvailable() override { return false; }

    int interstitials = 0;
    int rewardedAsks = 0;
    int bannerShows = 0;
    int bannerHides = 0;
};

}  // namespace shell_testing
