/*
 * Drives the ad services from a single active instance: Update advances their clock, drains both
 * networks' notices and hands each to Handle. The Show methods only make requests; stopping the
 * game, ad events and rewards follow from the notices that come back. An earned reward is paid on
 * its own notice, from Variables::_rewardType and the game manager's reward reference object, so a
 * screen must have both in place before the video ends. The Closed notice then restores time and
 * sound.
 */
#include "game/services/AdsManager.hpp"

#include <string>
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/platform/Platform.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/services/MyAppStart.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

// Whatever isn't a rewarded video is named an interstitial; Handle leaves out banners and app-open
// ads before it asks.
const char* Placement(hs::AdFormat format) {
    return format == hs::AdFormat::Rewarded ? "RewardedVideo" : "Interstitial";
}

hs::AdType AnalyticsType(hs::AdFormat format) {
    return format == hs::AdFormat::Rewarded ? hs::AdType::RewardedVideo : hs::AdType::Interstitial;
}

void WatchedEvent(Object_Type kind) {
    if (GameManager* game = GameManager::Instance.Get()) game->GARewardedAdWatched(kind);
}

// The component a kind calls back on the reward reference object, or null for kinds that need none.
struct Callback {
    Object_Type kind;
    const char* component;
    const char* step;
};
// COINS and SKIP_LEVEL are absent because RewardRecieved treats them separately. The names are
// looked up at run time through CallStep, so renaming a component or step must be matched here.
constexpr Callback kCallbacks[] = {
    {Object_Type::LEVELUNLOCK, "LevelSelectionMenu", "LevelUnlockReward"},
    {Object_Type::REWARD_WHEEL, "RewardWheel", "Reward"},
    {Object_Type::SPIN_AGAIN, "RewardWheel", "Reward"},
    {Object_Type::WOMEN_DRESS, "Shop2", "Reward"},
    {Object_Type::UTENSILS, "Shop", "Reward"},
    {Object_Type::MINI_REWARD, "MiniWheel", "Reward"},
    {Object_Type::MODE, "MainMenu", "ModeUnlockReward"},
};

// The object of the in-level HUD (the menu manager's UIController, else the first one in the scenes), or
// null outside a level. Looked up by its registered name: the HUD belongs to the level subsystem.
hs::GameObject* InLevelHud() {
    if (UIManager* menus = UIManager::instance.Get()) {
        // The cast gives null when the id resolves to nothing or to another type, and the search
        // over all objects follows.
        if (auto* hud = dynamic_cast<hs::Component*>(hs::ResolveObject(menus->_UIController.Id())))
            return hud->gameObject();
    }
    hs::GameObject* found = nullptr;
    hs::Runtime::Get().ForEachObject([&](hs::GameObject& o) {
        if (!found && !o.IsDestroyed() && o.GetComponentByTypeName("UIController")) found = &o;
    });
    return found;
}

}  // namespace

hs::AdNetwork& AdsManager::Direct() {
    return hs::Platform::Get().ads().direct();
}

hs::AdNetwork& AdsManager::Mediation() {
    return hs::Platform::Get().ads().mediation();
}

void AdsManager::Awake() {
    if (!Instance) Instance = this;
    hs::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    if (Instance.Get() != this) return;
    hs::AdNetwork& direct = Direct();
    direct.Initialize({});
    direct.Load(hs::AdFormat::Banner);
    direct.Load(hs::AdFormat::Interstitial);
    direct.Load(hs::AdFormat::Rewarded);
}

void AdsManager::Update() {
    // A second manager stays idle: if it ran too, the clock would advance twice per frame and the
    // two would compete for the notices.
    if (Instance.Get() != this) return;
    hs::AdServices& ads = hs::Platform::Get().ads();
    ads.Tick(hs::Time::unscaledDeltaTime());
    for (hs::AdNetwork* network : {&ads.direct(), &ads.mediation()}) {
        for (const hs::AdNotice& notice : network->TakeNotices()) Handle(*network, notice);
    }
}

void AdsManager::Handle(hs::AdNetwork& network, const hs::AdNotice& notice) {
    using Kind = hs::AdNotice::Kind;
    // Networks are told apart by address, so the accessors must keep returning the same objects.
    const bool isDirect = &network == &Direct();
    const bool isFullScreen = notice.format != hs::AdFormat::Banner;
    switch (notice.kind) {
        case Kind::Loaded:
            if (notice.format != hs::AdFormat::Banner) return;
            if (!isDirect) {
                if (MyAppStart* start = myAppStart.Get()) start->BannerAdLoadedEvent();
            } else if (wantsBanner_) {
                // A banner asked for before it had loaded appears now; a HideBanner in the
                // meantime clears the wish and keeps it hidden.
                network.Show(hs::AdFormat::Banner);
            }
            return;
        case Kind::LoadFailed:
            if (notice.format == hs::AdFormat::Banner && !isDirect) {
                if (MyAppStart* start = myAppStart.Get())
                    start->BannerAdLoadFailedEvent(notice.errorCode, notice.description);
            }
            return;
        case Kind::Shown:
            if (!isFullScreen) return;
            if (notice.format != hs::AdFormat::AppOpen) {
                hs::Platform::Get().analytics().AdEvent(hs::AdAction::Show, AnalyticsType(notice.format),
                                                        network.NetworkName(), Placement(notice.format));
            }
            // Starts each video as unrewarded, so that a Closed notice with no RewardEarned before
            // it counts as closed early.
            if (notice.format == hs::AdFormat::Rewarded) wasRewardEarned_ = false;
            FullScreenOpened();
            return;
        case Kind::RewardEarned:
            wasRewardEarned_ = true;
            RewardRecieved();
            return;
        case Kind::Closed:
            if (notice.format == hs::AdFormat::Rewarded) wasLastVideoClosedEarly_ = !wasRewardEarned_;
            FullScreenClosed();
            return;
    }
}

void AdsManager::FullScreenOpened() {
    // A second Shown notice before a Closed one must not get past here: it would save the already
    // stopped scale 0 as the one to restore.
    if (isFullScreen_) return;
    isFullScreen_ = true;
    savedTimeScale_ = hs::Time::timeScale();
    hs::Time::SetTimeScale(0.0f);
    SoundManager::Instance()->SFXTransition();
}

void AdsManager::FullScreenClosed() {
    if (!isFullScreen_) return;
    isFullScreen_ = false;
    // A screen may have changed the time scale meanwhile (a reward that resumed a level); only undo ours.
    if (hs::Time::timeScale() == 0.0f) hs::Time::SetTimeScale(savedTimeScale_);
    SoundManager::Instance()->OriginalTransition();
}

void AdsManager::ShowBanner() {
    // The wish is kept even if Show fails; the Loaded notice of the direct banner then acts on it.
    wantsBanner_ = true;
    Direct().Show(hs::AdFormat::Banner);
}

void AdsManager::HideBanner() {
    wantsBanner_ = false;
    Direct().HideBanner();
}

void AdsManager::DestroyBanner() {
    wantsBanner_ = false;
    Direct().DestroyBanner();
}

void AdsManager::LoadBanner() {
    Direct().Load(hs::AdFormat::Banner);
}

bool AdsManager::IsBannerAvailable() {
    return Direct().IsReady(hs::AdFormat::Banner);
}

bool AdsManager::IsInterstitialDirectReady() {
    return Direct().IsReady(hs::AdFormat::Interstitial);
}

void AdsManager::ShowDirectInterstitial() {
    // A false from Show is taken as nothing to show, so a load is requested for a later call; the
    // interstitial isn't shown by itself when it arrives.
    if (!Direct().Show(hs::AdFormat::Interstitial)) Direct().Load(hs::AdFormat::Interstitial);
}

bool AdsManager::IsInterstitialMediationReady() {
    return Mediation().IsReady(hs::AdFormat::Interstitial);
}

void AdsManager::ShowInterstitialMediation() {
    if (!Mediation().Show(hs::AdFormat::Interstitial)) LoadInterstital();
}

void AdsManager::LoadInterstital() {
    Mediation().Load(hs::AdFormat::Interstitial);
}

bool AdsManager::IsRewardedAdReady(std::string type) {
    return (type == kDirectKey ? Direct() : Mediation()).IsReady(hs::AdFormat::Rewarded);
}

void AdsManager::ShowRewardedAd(std::string type) {
    if (type == kDirectKey) {
        if (!Direct().Show(hs::AdFormat::Rewarded)) Direct().Load(hs::AdFormat::Rewarded);
        return;
    }
    // The start-up component takes the mediation request when there is one; otherwise the network
    // is called directly, and a failed Show requests no load.
    if (MyAppStart* start = myAppStart.Get()) {
        start->ShowRewardedVideo();
        return;
    }
    Mediation().Show(hs::AdFormat::Rewarded);
}

bool AdsManager::IsAppOpenAvailable() {
    return Direct().IsAppOpenAvailable();
}

bool AdsManager::IsAppOpenClosed() {
    return Direct().IsAppOpenClosed();
}

// Gives false for a missing game manager, a missing object or a step that fails; only the last is
// logged as a warning.
bool AdsManager::CallBack(std::string_view component, std::string_view step) {
    GameManager* game = GameManager::Instance.Get();
    hs::GameObject* target = game ? game->GetRewardReferenceObject() : nullptr;
    if (!target) return false;
    const hs::StepResult result = hs::CallStep(*target, component, step, {});
    if (!result.ok) hs::Log::Warning("AdsManager: the reward's screen cannot take it: " + result.error);
    return result.ok;
}

void AdsManager::RewardRecieved() {
    const Object_Type kind = Variables::_rewardType;
    if (kind == Object_Type::COINS) {
        WatchedEvent(kind);
        if (CoinsCounter* counter = CoinsCounter::instance.Get()) {
            counter->CoinsReward();
        } else {
            // The coins are the player's either way; without a counter they are only not shown flying.
            hs::Log::Warning("AdsManager: no coin counter in this scene; the video's coins are paid unseen");
            hs::Platform::Get().analytics().BusinessEvent("CASH", CoinsCounter::kVideoCoins, EnumName(kind),
                                                          "CASH", "AD");
            UserPrefs::totalCoins += CoinsCounter::kVideoCoins;
            UserPrefs::Save();
        }
    } else if (kind == Object_Type::SKIP_LEVEL) {
        if (hs::GameObject* hud = InLevelHud()) {
            hs::CallStep(*hud, "UIController", "SkipLevelReward", {});
        } else {
            hs::Log::Warning("AdsManager: no in-level HUD to skip the level");
        }
        WatchedEvent(kind);
        if (GameManager* game = GameManager::Instance.Get()) game->SkipLevelDesignEvent();
    } else {
        for (const Callback& c : kCallbacks) {
            if (c.kind != kind) continue;
            GameManager* game = GameManager::Instance.Get();
            const bool hasTarget = game && game->GetRewardReferenceObject();
            // The watched event goes out before the callback, so a target that lacks the component
            // yields both this event and the failure event; with no target only the failure event
            // is sent.
            if (hasTarget) WatchedEvent(kind);
            if (!hasTarget || !CallBack(c.component, c.step)) {
                hs::Platform::Get().analytics().DesignEvent("Reward Failed " + EnumName(kind));
            }
            break;
        }
    }
    // Cleared last because CallBack reads it, and for every kind, so that a later reward can't
    // reach this screen by mistake.
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(nullptr);
}
