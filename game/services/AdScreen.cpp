/*
 * Follows the ad services by polling: each LateUpdate compares the full-screen ad they report with
 * the copy in current_, starts, advances or ends the countdown to match, then redraws. The buttons
 * don't change the display themselves; they ask the services to finish the ad, and a later
 * LateUpdate sees it gone. That is also when the notice about a missed reward is decided.
 */
#include "game/services/AdScreen.hpp"

#include <cmath>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

hs::AdServices& Services() {
    return hs::Platform::Get().ads();
}

bool IsFullScreen(const std::optional<hs::AdShowing>& s) {
    return s && s->format != hs::AdFormat::Banner;
}

}  // namespace

const char* AdScreen::RewardText(Object_Type kind) {
    switch (kind) {
        case Object_Type::COINS:
            return "100 coins";
        case Object_Type::LEVELUNLOCK:
            return "the next level, unlocked";
        case Object_Type::REWARD_WHEEL:
            return "your wheel prize, doubled";
        case Object_Type::SPIN_AGAIN:
            return "another spin of the wheel";
        case Object_Type::WOMEN_DRESS:
            return "a new dress";
        case Object_Type::UTENSILS:
            return "the utensils for this level";
        case Object_Type::MINI_REWARD:
            return "your prize, doubled";
        case Object_Type::MODE:
            return "the cooking mode, unlocked";
        case Object_Type::SKIP_LEVEL:
            return "this level, skipped";
        default:
            return "a reward";
    }
}

void AdScreen::Awake() {
    hs::DontDestroyOnLoad(gameObject());
}

void AdScreen::LateUpdate() {
    const std::optional<hs::AdShowing> showing = Services().FullScreenShowing();
    const bool wasRewarded = IsFullScreen(current_) && current_->format == hs::AdFormat::Rewarded;
    if (!IsFullScreen(showing)) {
        if (wasRewarded) {
            // Either source is enough: wasClosedHere_ remembers this screen's own button, while
            // the manager's flag covers a video that ended unrewarded by other means.
            const AdsManager* ads = AdsManager::Instance.Get();
            if (wasClosedHere_ || (ads && ads->wasLastVideoClosedEarly())) noticeLeft_ = kNoticeSeconds;
        }
        current_.reset();
        wasClosedHere_ = false;
    } else if (!current_ || current_->format != showing->format || current_->service != showing->service) {
        // A first ad, or one of another format or service, restarts the countdown; the frame that
        // presents it adds no time.
        Present(*showing);
    } else {
        elapsed_ += hs::Time::unscaledDeltaTime();
    }
    if (noticeLeft_ > 0.0f) noticeLeft_ -= hs::Time::unscaledDeltaTime();
    Refresh();
}

void AdScreen::Present(const hs::AdShowing& showing) {
    current_ = showing;
    elapsed_ = 0.0f;
    noticeLeft_ = 0.0f;
    wasClosedHere_ = false;
    const std::string service = showing.service == hs::AdService::Direct ? "direct network" : "mediation";
    if (title) {
        switch (showing.format) {
            case hs::AdFormat::Rewarded:
                // The two escapes are the UTF-8 bytes of a middle dot. The space after them
                // matters: a hex escape would swallow any hex digit that followed directly.
                title->text = "Rewarded video \xC2\xB7 Simulated ad";
                break;
            case hs::AdFormat::AppOpen:
                title->text = "Ad \xC2\xB7 Simulated app-open ad";
                break;
            default:
                title->text = "Ad \xC2\xB7 Simulated ad";
                break;
        }
    }
    if (message) {
        // Read once per ad from the same variable the manager pays by, so it must be set before
        // the video appears.
        message->text =
            showing.format == hs::AdFormat::Rewarded
                ? std::string("Watch to the end to get ") + RewardText(Variables::_rewardType) + "."
                : "A short break from Hearthside (" + service + "). The game waits for you.";
    }
}

void AdScreen::Refresh() {
    const bool full = IsFullScreen(current_);
    SetShown(panel, full);
    SetShown(banner, !full && Services().Showing().has_value());
    SetShown(notice, !full && noticeLeft_ > 0.0f);
    if (noticeText && noticeLeft_ > 0.0f) noticeText->text = "Video closed early: no reward.";
    if (!full) return;
    const bool isVideo = current_->format == hs::AdFormat::Rewarded;
    const float wait = isVideo                                     ? kVideoLength
                       : current_->format == hs::AdFormat::AppOpen ? 0.0f
                                                                   : kCloseAfter;
    // With a wait of 3 s, a sum of 2.9995 already counts as over; an app-open ad waits 0 s and is
    // over at once. Seconds are rounded up: 1.2 s into a 5 s video leaves 3.8, shown as 4.
    const bool isOver = elapsed_ + kTimeSlack >= wait;
    const int secondsLeft = static_cast<int>(std::ceil(wait - elapsed_));
    SetShown(closeButton, isOver);
    SetShown(closeEarlyButton, isVideo && !isOver);
    if (countdown) {
        if (isVideo) {
            countdown->text = isOver ? "Reward earned! Close to collect it."
                                     : "Reward in " + std::to_string(secondsLeft) + " s";
        } else {
            countdown->text = isOver ? "" : "You can close this ad in " + std::to_string(secondsLeft) + " s";
        }
    }
}

void AdScreen::Close() {
    if (!IsFullScreen(current_)) return;
    const bool isVideo = current_->format == hs::AdFormat::Rewarded;
    const float wait = isVideo                                     ? kVideoLength
                       : current_->format == hs::AdFormat::AppOpen ? 0.0f
                                                                   : kCloseAfter;
    // Checks the time again instead of relying on the button being hidden; a call that comes too
    // early does nothing. Finish gets true only for a video watched to the end.
    if (elapsed_ + kTimeSlack < wait) return;
    Services().Finish(isVideo);
}

void AdScreen::CloseEarly() {
    if (!IsFullScreen(current_) || current_->format != hs::AdFormat::Rewarded) return;
    // Kept until LateUpdate finds the video gone, which reads it for the notice and then clears
    // it.
    wasClosedHere_ = true;
    Services().Finish(false);
}

void AdScreen::SetShown(const hs::Ref<hs::GameObject>& object, bool shown) {
    // An empty reference is skipped, and SetActive runs only on a real change although Refresh
    // calls this every frame.
    if (hs::GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
