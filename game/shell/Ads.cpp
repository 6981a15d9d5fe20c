#include "game/shell/Ads.hpp"

#include "engine/core/Component.hpp"

namespace {

class NoAds final : public Ads {
  public:
    void ShowInterstitialAd() override {}
    void ShowRewardedAd() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerAvailable() override { return false; }
};

}  // namespace

Ads& Ads::Current() {
    static NoAds none;
    if (auto* ads = dynamic_cast<Ads*>(current_.Get())) return *ads;
    return none;
}

void Ads::Register(hs::Component& component) {
    current_ = hs::Ref<hs::Component>(&component);
}

void Ads::Reset() {
    current_.Reset();
}
