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
    if (testDouble_) return *testDouble_;
    while (!registered_.empty()) {
        // A destroyed component gives null here and is dropped, which uncovers the one registered
        // before it.
        if (auto* ads = dynamic_cast<Ads*>(registered_.back().Get())) return *ads;
        registered_.pop_back();
    }
    return none;
}

void Ads::Register(hs::Component& component) {
    registered_.push_back(hs::Ref<hs::Component>(&component));
}

void Ads::Reset() {
    registered_.clear();
    testDouble_ = nullptr;
}
