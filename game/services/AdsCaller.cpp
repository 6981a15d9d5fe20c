/*
 * Turns each screen's request into a choice of network and passes it to the AdsManager, which does
 * the showing and loading. The choice rests on a cached device check, renewed when the services
 * report a new model version. Without a manager the requests do nothing and the banner counts as
 * unavailable.
 */
#include "game/services/AdsCaller.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/Platform.hpp"
#include "game/services/AdsManager.hpp"

namespace {

AdsManager* Manager() {
    return AdsManager::Instance.Get();
}

}  // namespace

bool AdsCaller::IsMediationOnlyDevice(std::string_view model) {
    std::string lower(model);
    // tolower is undefined for negative values other than EOF, so each char is passed as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("huawei") != std::string::npos || lower.find("honor") != std::string::npos;
}

void AdsCaller::Awake() {
    instance = this;
    Ads::Register(*this);
    CheckDevice();
}

void AdsCaller::CheckDevice() {
    const hs::AdServices& ads = hs::Platform::Get().ads();
    checkedModelVersion_ = ads.deviceModelVersion();
    isHuaweiDevice = IsMediationOnlyDevice(ads.deviceModel());
}

bool AdsCaller::isMediationOnly() {
    // Compares version numbers, so the model string is searched again only after a change.
    if (hs::Platform::Get().ads().deviceModelVersion() != checkedModelVersion_) CheckDevice();
    return isHuaweiDevice;
}

void AdsCaller::ShowInterstitialAd() {
    AdsManager* ads = Manager();
    if (!ads) return;
    if (isMediationOnly()) {
        ads->ShowInterstitialMediation();
        return;
    }
    if (ads->IsAppOpenAvailable() && !ads->IsAppOpenClosed()) return;
    ShowAd();
}

// With no direct ad loaded, both networks are called: the direct call is there to start a load,
// and the mediation call shows its ad or starts a load too.
void AdsCaller::ShowAd() {
    AdsManager* ads = Manager();
    if (!ads) return;
    if (ads->IsInterstitialDirectReady()) {
        ads->ShowDirectInterstitial();
        return;
    }
    // The direct wrapper asks for the next one when it has none loaded.
    ads->ShowDirectInterstitial();
    ads->ShowInterstitialMediation();
}

void AdsCaller::ShowBanner() {
    if (AdsManager* ads = Manager()) ads->ShowBanner();
}

void AdsCaller::HideBanner() {
    if (AdsManager* ads = Manager()) ads->HideBanner();
}

bool AdsCaller::IsBannerAvailable() {
    AdsManager* ads = Manager();
    return ads && ads->IsBannerAvailable();
}

void AdsCaller::ShowRewardedAd() {
    AdsManager* ads = Manager();
    if (!ads) return;
    if (!isMediationOnly() && ads->IsRewardedAdReady(AdsManager::kDirectKey)) {
        ads->ShowRewardedAd(AdsManager::kDirectKey);
        return;
    }
    ads->ShowRewardedAd(AdsManager::kMediationKey);
}
