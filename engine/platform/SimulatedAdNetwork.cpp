/*
 * Runs a small state machine for each ad format: Load starts an empty slot, Tick counts it down
 * and settles it as ready or empty, and Show uses up a ready full-screen ad. A full-screen ad
 * holds one shared place until Finish frees it, and Finish then loads the next one unless it was
 * an app-open ad. Outcomes are queued in order by Notify until TakeNotices hands them over.
 */
#include "engine/platform/SimulatedAdNetwork.hpp"

#include <utility>

namespace hs {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    return "banner";
}

void SimulatedAdNetwork::Initialize(std::string_view) {
    isInitialized_ = true;
}

void SimulatedAdNetwork::Load(AdFormat format) {
    Slot& slot = Of(format);
    // A repeated Load neither restarts a countdown nor drops an ad that is ready.
    if (slot.stage != Stage::Empty) return;
    slot.stage = Stage::Loading;
    slot.remaining = loadSeconds_;
    // With no load time the outcome is settled before Load returns; Tick(0) takes no time from the
    // other slots.
    if (slot.remaining <= 0) Tick(0);
}

bool SimulatedAdNetwork::IsReady(AdFormat format) const {
    return Of(format).stage == Stage::Ready;
}

bool SimulatedAdNetwork::Show(AdFormat format) {
    if (format == AdFormat::Banner) {
        if (!IsReady(AdFormat::Banner)) return false;
        // A banner stays ready while it shows, so a repeated Show succeeds but queues Shown only
        // once until the banner is hidden.
        if (!isBannerShowing_) Notify(AdNotice::Kind::Shown, format);
        isBannerShowing_ = true;
        return true;
    }
    if (fullScreen_ || !IsReady(format)) return false;
    Of(format).stage = Stage::Empty;
    fullScreen_ = format;
    Notify(AdNotice::Kind::Shown, format);
    return true;
}

void SimulatedAdNetwork::HideBanner() {
    isBannerShowing_ = false;
}

void SimulatedAdNetwork::DestroyBanner() {
    isBannerShowing_ = false;
    Of(AdFormat::Banner).stage = Stage::Empty;
}

bool SimulatedAdNetwork::IsAppOpenAvailable() const {
    // Show empties the slot, so an app-open ad already on screen has to be counted by the second
    // test.
    return IsReady(AdFormat::AppOpen) || fullScreen_ == AdFormat::AppOpen;
}

std::vector<AdNotice> SimulatedAdNetwork::TakeNotices() {
    return std::exchange(notices_, {});
}

void SimulatedAdNetwork::SetHeld(AdFormat format, bool held) {
    Slot& slot = Of(format);
    slot.fill = held;
    if (held && slot.stage != Stage::Ready) {
        slot.stage = Stage::Ready;
        Notify(AdNotice::Kind::Loaded, format);
    } else if (!held && slot.stage != Stage::Empty) {
        slot.stage = Stage::Empty;
        if (format == AdFormat::Banner) isBannerShowing_ = false;
    }
}

void SimulatedAdNetwork::SetAppOpenShowing(bool showing) {
    if (showing) {
        if (fullScreen_) return;
        // This makes the slot ready so that the Show below succeeds; it also leaves the fill on
        // afterwards.
        SetHeld(AdFormat::AppOpen, true);
        isAppOpenClosed_ = false;
        Show(AdFormat::AppOpen);
        return;
    }
    if (fullScreen_ == AdFormat::AppOpen) Finish(false);
}

void SimulatedAdNetwork::Tick(float realSeconds) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.stage != Stage::Loading) continue;
        // With 1 second to load and ticks of 0.4, the remainder goes 0.6, 0.2, -0.2 and the third
        // tick settles it.
        slot.remaining -= realSeconds;
        if (slot.remaining > 0) continue;
        const auto format = static_cast<AdFormat>(i);
        if (slot.fill) {
            slot.stage = Stage::Ready;
            Notify(AdNotice::Kind::Loaded, format);
        } else {
            slot.stage = Stage::Empty;
            Notify(AdNotice::Kind::LoadFailed, format, kNoFillCode, "No fill");
        }
    }
}

bool SimulatedAdNetwork::Finish(bool watchedToEnd) {
    if (!fullScreen_) return false;
    const AdFormat format = *fullScreen_;
    fullScreen_.reset();
    // The reward is queued ahead of Closed, so a reader taking notices in order knows of it before
    // the ad ends.
    if (format == AdFormat::Rewarded && watchedToEnd) Notify(AdNotice::Kind::RewardEarned, format);
    Notify(AdNotice::Kind::Closed, format);
    if (format == AdFormat::AppOpen) {
        isAppOpenClosed_ = true;
        return true;
    }
    Load(format);
    return true;
}

void SimulatedAdNetwork::Notify(AdNotice::Kind kind, AdFormat format, int code, std::string description) {
    notices_.push_back({kind, format, code, std::move(description)});
}

}  // namespace hs
