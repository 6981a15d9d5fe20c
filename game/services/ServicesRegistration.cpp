/*
 * Publishes the service components to the engine registry by pairing text names with pointers to
 * their members. Field entries expose data and Step entries expose methods. RegisterServicesTypes
 * first hooks in the reset of the static instances, then registers the ads types and the
 * cross-promotion types. A text name is a key used from outside the C++ code, so renaming a member
 * does not require changing its text, but changing the text breaks whatever refers to it.
 */
#include "game/services/ServicesRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdScreen.hpp"
#include "game/services/AdsCaller.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/CPEnable.hpp"
#include "game/services/CPManager.hpp"
#include "game/services/CrossPromotion.hpp"
#include "game/services/MyAppStart.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

// These references are static and so outlive any one component. A service that gains a static
// instance needs a line here, or a reset would leave its old reference in place.
void ResetServicesStatics() {
    AdsCaller::instance.Reset();
    AdsManager::Instance.Reset();
    CPManager::Instance.Reset();
}

// Only the two values meant to be set from outside are fields of CPManager. Its sprites, lists and
// chosen index are filled at run time and are left out.
void RegisterCrossPromotion(hs::Registry& registry) {
    registry.Add<CPManager>("CPManager")
        .Field("jsonLink", &CPManager::jsonLink)
        .Field("disableCrossPromotion", &CPManager::disableCrossPromotion)
        .Step("IsDisableCP", &CPManager::IsDisableCP)
        .Step("SetDisableCP", &CPManager::SetDisableCP)
        .Step("IsLargeCPLoaded", &CPManager::IsLargeCPLoaded)
        .Step("IsSmallCPLoaded", &CPManager::IsSmallCPLoaded)
        .Step("ShowRandomCrossPromotion", &CPManager::ShowRandomCrossPromotion)
        .Step("GetBundleId", &CPManager::GetBundleId)
        .Step("GetGameName", &CPManager::GetGameName)
        .Step("IsGameInstalled", &CPManager::IsGameInstalled);
    // Describes one element of the crossPromotions vector, and is registered ahead of the
    // component that holds it. CPManager has its own struct of the same short name, which needs no
    // entry here because it is filled from JSON.
    registry.AddRecord<CrossPromotion::CP>("CrossPromotion.CP")
        .Field("name", &CrossPromotion::CP::name)
        .Field("sprite", &CrossPromotion::CP::sprite)
        .Field("bundleID", &CrossPromotion::CP::bundleID);
    using C = CrossPromotion;
    // The current id, name and sprite are results of OnEnable and are not listed. The three steps
    // take no arguments.
    registry.Add<C>("CrossPromotion")
        .Field("crossPromotions", &C::crossPromotions)
        .Field("cpImage", &C::cpImage)
        .Field("nameText", &C::nameText)
        .Field("isLargeCP", &C::isLargeCP)
        .Field("isSmallCP", &C::isSmallCP)
        .Field("HideCPOnClick", &C::HideCPOnClick)
        .Step("GetGameData", &C::GetGameData)
        .Step("ChooseRandomPromotion", &C::ChooseRandomPromotion)
        .Step("OnCPClick", &C::OnCPClick);
    using E = CPEnable;
    // This type has data only; none of its methods can be reached by name.
    registry.Add<E>("CPEnable")
        .Field("useThisScript", &E::useThisScript)
        .Field("showEveryTime", &E::showEveryTime)
        .Field("showAfterSpecificLevels", &E::showAfterSpecificLevels)
        .Field("levelToShowAfter", &E::levelToShowAfter)
        .Field("showOnceAfterCertainLevels", &E::showOnceAfterCertainLevels)
        .Field("noToShowAfter", &E::noToShowAfter)
        .Field("crossPromotion", &E::crossPromotion);
}

void RegisterAds(hs::Registry& registry) {
    // The names carry no numbers, so their order must match the enum: BANNER is 0, LARGE 1,
    // RECTANGLE 2 and SMART 3. Swapping two names would make the same text select a different
    // size.
    registry.AddEnum<MyAppStart::BannerSize>({"BANNER", "LARGE", "RECTANGLE", "SMART"});
    registry.Add<AdsCaller>("AdsCaller")
        .Step("ShowInterstitialAd", &AdsCaller::ShowInterstitialAd)
        .Step("ShowAd", &AdsCaller::ShowAd)
        .Step("ShowBanner", &AdsCaller::ShowBanner)
        .Step("HideBanner", &AdsCaller::HideBanner)
        .Step("IsBannerAvailable", &AdsCaller::IsBannerAvailable)
        .Step("ShowRewardedAd", &AdsCaller::ShowRewardedAd);
    using M = AdsManager;
    // The texts repeat the method names letter for letter, including LoadInterstital and
    // RewardRecieved. Changing the spelling of one needs the same change wherever that step is
    // named.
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
    // OnApplicationPause is listed as a step because MyAppStart declares it as an ordinary method,
    // not as an override like Start. The two banner load notices are not reachable by name.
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
    // Close and CloseEarly are separate steps, as the screen also has separate fields for the two
    // buttons.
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
    // Only the function's address is handed over; nothing is reset at this point.
    AddGameStaticsReset(&ResetServicesStatics);
    RegisterAds(hs::Registry::Get());
    RegisterCrossPromotion(hs::Registry::Get());
}
