/*
 * Runs two simulated ad networks side by side, giving both the same settings and the same passing
 * time. Questions about what is on screen go to the direct network first, then to mediation, and
 * full-screen ads come before banners.
 */
#include "engine/platform/AdServices.hpp"

#include "engine/platform/Settings.hpp"

namespace hs {

const char* AdServiceName(AdService service) {
    return service == AdService::Direct ? "direct" : "mediation";
}

AdServices::AdServices() {
    Configure(Settings());
}

void AdServices::Configure(const Settings& settings) {
    const bool fill = settings.GetBool(Settings::kAdsFill);
    const auto seconds = static_cast<float>(settings.GetInt(Settings::kAdsLoadSeconds));
    for (SimulatedAdNetwork* network : {&direct_, &mediation_}) {
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            network->SetFill(format, fill);
        network->SetLoadSeconds(seconds);
    }
    SetDeviceModel(settings.GetText(Settings::kDeviceModel));
    // Only a true setting acts: configuring again with false does not take down an app-open ad
    // already showing.
    if (settings.GetBool(Settings::kAdsAppOpenAtStart)) direct_.SetAppOpenShowing(true);
}

void AdServices::SetDeviceModel(std::string model) {
    deviceModel_ = std::move(model);
    // Goes up on each call, even when the model text is the same, and so also on each Configure.
    ++deviceModelVersion_;
}

void AdServices::Tick(float realSeconds) {
    direct_.Tick(realSeconds);
    mediation_.Tick(realSeconds);
}

std::optional<AdShowing> AdServices::FullScreenShowing() const {
    if (auto f = direct_.FullScreenShowing()) return AdShowing{*f, AdService::Direct};
    if (auto f = mediation_.FullScreenShowing()) return AdShowing{*f, AdService::Mediation};
    return std::nullopt;
}

std::optional<AdShowing> AdServices::Showing() const {
    if (auto full = FullScreenShowing()) return full;
    if (direct_.IsBannerShowing()) return AdShowing{AdFormat::Banner, AdService::Direct};
    if (mediation_.IsBannerShowing()) return AdShowing{AdFormat::Banner, AdService::Mediation};
    return std::nullopt;
}

// Asks in the same order as FullScreenShowing, so the ad that ends is the one reported there. With
// no full-screen ad on the direct network, mediation decides the result.
bool AdServices::Finish(bool watchedToEnd) {
    if (direct_.FullScreenShowing()) return direct_.Finish(watchedToEnd);
    return mediation_.Finish(watchedToEnd);
}

}  // namespace hs
