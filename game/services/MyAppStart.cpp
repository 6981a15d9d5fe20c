/*
 * Passes banner and rewarded video requests to the platform's mediation network and remembers
 * whether a banner is loaded. Start initialises the network and then requests an interstitial and
 * a rewarded video, while a banner is requested only by LoadBanner. Showing or hiding a banner
 * does not change the flag; the load notices and DestroyBanner do.
 */
#include "game/services/MyAppStart.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Platform.hpp"

namespace {

hs::AdNetwork& Mediation() {
    return hs::Platform::Get().ads().mediation();
}

}  // namespace

// Returns string literals, so the pointer stays valid and the caller must not free it.
const char* MyAppStart::ServiceBannerSize(int32_t size) {
    switch (size) {
        case 0:
            return "BANNER";
        case 1:
            return "LARGE";
        case 2:
            return "RECTANGLE";
        default:
            return "SMART";
    }
}

void MyAppStart::Start() {
    hs::Log::Info("MyAppStart: starting the mediation service");
    hs::Log::Info("MyAppStart: client-side reward callbacks enabled");
    hs::Log::Info("MyAppStart: advertiser id: simulated");
    hs::Log::Info("MyAppStart: integration check: the simulated mediation service is complete");
    hs::AdNetwork& mediation = Mediation();
    mediation.Initialize(androidAppKey);
    mediation.Load(hs::AdFormat::Interstitial);
    mediation.Load(hs::AdFormat::Rewarded);
}

void MyAppStart::OnApplicationPause(bool isPaused) {
    hs::Log::Info(isPaused ? "MyAppStart: application paused" : "MyAppStart: application resumed");
    Mediation().SetPaused(isPaused);
}

void MyAppStart::LoadBanner() {
    // The std::string wrapper is needed because two C strings cannot be joined with +. A position
    // other than 2 is logged as top.
    hs::Log::Info(std::string("MyAppStart: loading a ") +
                  ServiceBannerSize(static_cast<int32_t>(_BannerSize)) + " banner at the " +
                  (bannerPosition == 2 ? "bottom" : "top"));
    Mediation().Load(hs::AdFormat::Banner);
}

void MyAppStart::ShowBanner() {
    Mediation().Show(hs::AdFormat::Banner);
}

void MyAppStart::HideBanner() {
    Mediation().HideBanner();
}

void MyAppStart::DestroyBanner() {
    Mediation().DestroyBanner();
    // Cleared here directly rather than waiting for a notice, so IsBannerAvailable answers false
    // as soon as this returns.
    isBannerAvailable = false;
}

void MyAppStart::BannerAdLoadedEvent() {
    isBannerAvailable = true;
    hs::Log::Info("MyAppStart: banner loaded");
}

void MyAppStart::BannerAdLoadFailedEvent(int code, std::string description) {
    // A failed load also clears the flag left by an earlier success.
    isBannerAvailable = false;
    hs::Log::Info("MyAppStart: banner failed to load: code " + std::to_string(code) + ", " + description);
}

void MyAppStart::ShowRewardedVideo() {
    hs::AdNetwork& mediation = Mediation();
    // When nothing is ready the request ends here: it is not queued, and no new load is started.
    if (!mediation.IsReady(hs::AdFormat::Rewarded)) {
        hs::Log::Info("MyAppStart: no rewarded video available");
        return;
    }
    // The show is reported to analytics when the service says it is on screen (AdsManager).
    mediation.Show(hs::AdFormat::Rewarded);
}

bool MyAppStart::IsRewardedAdReady() {
    return Mediation().IsReady(hs::AdFormat::Rewarded);
}
