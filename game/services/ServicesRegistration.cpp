#include "game/services/ServicesRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdScreen.hpp"
#include "game/services/AdsCaller.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/MyAppStart.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

void ResetServicesStatics() {
    AdsCaller::instance.Reset();
    AdsManager::Instance.Reset();
}

void RegisterAds(hs::Registry& registry) {
    registry.AddEnum<MyAppStart::BannerSize>({"BANNER", "LARGE", "RECTANGLE", "SMART"});
    registry.Add<AdsCaller>("AdsCaller")
        .Step("ShowInterstitialAd", &AdsCaller::ShowInterstitialAd)
        .Step("ShowAd", &AdsCaller::ShowAd)
        .Step("ShowBanner", &AdsCaller::ShowBanner)
        .Step("HideBanner", &AdsCaller::HideBanner)
        .Step("IsBannerAvailable", &AdsCaller::IsBannerAvailable)
        .Step("ShowRewardedAd", &AdsCaller::ShowRewardedAd);
    using M = AdsManager;
    registry.Add<M>("AdsManager")
        .Field("myAppStart", &M::myAppStart)
        .Step("ShowBanner", &M::ShowBanner)
        .Step("HideBanner", &M::HideBanner)
        .Step("DestroyBanner", &M::DestroyBanner)
        .Step("LoadBanner", &M::LoadBanner)
        .Step("IsBannerAvailable", &M::IsBannerAvailable)
        .Step("IsInterstitialDirectReady", &M::IsInterstitialDirectReady)
        .Step("ShowDirectInterstitial", &M::ShowDirectInterstitial)
        .Step("IsInterstitialMediationReady", &M::IsInterstitialMediationReady)
        .Step("ShowInterstitialMediation", &M::ShowInterstitialMediation)
        .Step("LoadInterstital", &M::LoadInterstital)
        .Step("IsRewardedAdReady", &M::IsRewardedAdReady)
        .Step("ShowRewardedAd", &M::ShowRewardedAd)
        .Step("IsAppOpenAvailable", &M::IsAppOpenAvailable)
        .Step("IsAppOpenClosed", &M::IsAppOpenClosed)
        .Step("RewardRecieved", &M::RewardRecieved);
    using S = MyAppStart;
    registry.Add<S>("MyAppStart")
        .Field("_BannerSize", &S::_BannerSize)
        .Field("bannerPosition", &S::bannerPosition)
        .Field("androidAppKey", &S::androidAppKey)
        .Step("OnApplicationPause", &S::OnApplicationPause)
        .Step("LoadBanner", &S::LoadBanner)
        .Step("ShowBanner", &S::ShowBanner)
        .Step("HideBanner", &S::HideBanner)
        .Step("DestroyBanner", &S::DestroyBanner)
        .Step("ShowRewardedVideo", &S::ShowRewardedVideo)
        .Step("IsRewardedAdReady", &S::IsRewardedAdReady)
        .Step("IsBannerAvailable", &S::IsBannerAvailable);
    registry.Add<AdScreen>("AdScreen")
        .Field("banner", &AdScreen::banner)
        .Field("panel", &AdScreen::panel)
        .Field("title", &AdScreen::title)
        .Field("message", &AdScreen::message)
        .Field("countdown", &AdScreen::countdown)
        .Field("closeButton", &AdScreen::closeButton)
        .Field("closeEarlyButton", &AdScreen::closeEarlyButton)
        .Field("notice", &AdScreen::notice)
        .Field("noticeText", &AdScreen::noticeText)
        .Step("Close", &AdScreen::Close)
        .Step("CloseEarly", &AdScreen::CloseEarly);
}

}  // namespace

void RegisterServicesTypes() {
    AddGameStaticsReset(&ResetServicesStatics);
    RegisterAds(hs::Registry::Get());
}
