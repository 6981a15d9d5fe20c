/*
 * Keeps the coin label, the saved total and the panel position in step. A change goes to UserPrefs
 * first and the label follows, either at once through Show or through the Count routine, which
 * shows a value per frame and then puts the menu canvas back in overlay mode. The panel is moved
 * by a separate routine whose handle is kept, so a new move can replace the old one.
 */
#include "game/economy/CoinsCounter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

// Starts fast and slows to a stop: t = 0.5 already gives 0.75, and the ends 0 and 1 map to
// themselves.
float EaseOutQuad(float t) {
    return t * (2.0f - t);
}

// Keeps the count of running counts right however a count ends (finished or stopped with its object).
struct CountScope {
    int& counts;
    explicit CountScope(int& c) : counts(c) { ++counts; }
    ~CountScope() { --counts; }
};

void SetMenuCanvas(UIManager::RenderMode mode) {
    if (UIManager* menus = UIManager::instance.Get()) menus->SetCanvasRenderMode(mode);
}

}  // namespace

void CoinsCounter::Awake() {
    instance = this;
}

void CoinsCounter::OnEnable() {
    UpdateCoins();
    // Routines stop with the object, so a count in progress is already gone; the label shows the total.
    StopAllCoroutines();
    counts_ = 0;
    // Outside the main menu a banner may show at the top; the panel moves clear of it before one does.
    SetPosition();
}

void CoinsCounter::UpdateCoins() {
    Show(UserPrefs::totalCoins);
}

void CoinsCounter::UpdateCoins(int coins) {
    number = UserPrefs::totalCoins;
    // The sum is made in 64 bits so it cannot overflow before the clamp. With a total of 30 and
    // coins = -50 the sum is -20, 0 is saved, and the label counts from 30 to 0.
    const int64_t total = static_cast<int64_t>(UserPrefs::totalCoins) + coins;
    UserPrefs::totalCoins = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
    UserPrefs::Save();
    // An inactive counter starts no routine; OnEnable shows the saved total when it next becomes
    // active.
    if (isActiveAndEnabled()) StartCoroutine(Count(number, UserPrefs::totalCoins));
}

hs::Routine CoinsCounter::Count(int32_t from, int32_t to) {
    // Calls can overlap, so this is a tally and not a flag: with two counts running, isCounting
    // stays true until both have ended.
    CountScope scope(counts_);
    co_await hs::WaitForSeconds{kCountDelay};
    float elapsed = 0.0f;
    for (;;) {
        const float t = std::min(elapsed / kCountDuration, 1.0f);
        // Counting from 100 to 200, 0.5 s in: t = 0.25 eases to 0.4375, the value is 143.75 and
        // the label shows 144.
        const float value = static_cast<float>(from) + static_cast<float>(to - from) * EaseOutQuad(t);
        tweenOnUpdateCallBack(static_cast<int>(std::lround(value)));
        if (t >= 1.0f) break;
        co_await hs::NextFrame{};
        elapsed += hs::Time::deltaTime();
    }
    OnMovementTweenCompleted();
}

void CoinsCounter::tweenOnUpdateCallBack(int newValue) {
    Show(newValue);
}

void CoinsCounter::OnMovementTweenCompleted() {
    SetMenuCanvas(UIManager::RenderMode::ScreenSpaceOverlay);
}

void CoinsCounter::CoinsDeduction(int coins) {
    CashRegisterSound();
    UserPrefs::totalCoins -= coins;
    UserPrefs::Save();
    Show(UserPrefs::totalCoins);
}

void CoinsCounter::CoinsReward() {
    hs::Platform::Get().analytics().BusinessEvent("CASH", kVideoCoins, EnumName(Variables::_rewardType),
                                                  "CASH", "AD");
    MovableTextEffect* effect = effet.Get();
    if (!effect) {
        // No flight to show it, but the reward is still paid.
        hs::Log::Warning("CoinsCounter: no effet to show the video coins; paying them without a flight");
        UpdateCoins(kVideoCoins);
        return;
    }
    const hs::RectTransform* panel = tween ? tween.Get() : GetComponent<hs::RectTransform>();
    const glm::vec2 from = panel ? panel->ScreenCenter() : glm::vec2(0.0f);
    // The total is not changed on this path; the amount is passed to the effect along with the
    // panel's centre as the starting point.
    effect->OnObjectEnable(glm::vec3(from, 0.0f), kVideoCoins);
}

void CoinsCounter::WatchVideoCoins() {
    Ads::Current().ShowRewardedAd();
}

void CoinsCounter::SetPosition() {
    const bool isMainMenu = hs::Runtime::Get().currentScene().buildIndex == kMainMenuScene;
    hs::Log::Info(isMainMenu ? "No Banner" : "Banner");
    const glm::vec2 target = isMainMenu ? positionWithoutBanner : positionWithBanner;
    if (!tween) return;
    // The old move has to stop first, or two routines would write the same anchoredPosition each
    // frame.
    StopCoroutine(move_);
    move_ = isActiveAndEnabled() ? StartCoroutine(MovePanel(target)) : hs::RoutineHandle{};
    // An empty handle means no routine will carry the panel, as when this object is inactive, so
    // it takes its place at once.
    if (move_.IsEmpty()) tween->anchoredPosition = target;
}

hs::Routine CoinsCounter::MovePanel(glm::vec2 target) {
    const glm::vec2 from = tween->anchoredPosition;
    const float duration = std::max(moveDuration, 0.0f);
    for (float elapsed = 0.0f;; elapsed += hs::Time::deltaTime()) {
        // The panel is fetched again after each wait because it may have gone in the meantime; the
        // move then just ends.
        hs::RectTransform* panel = tween.Get();
        if (!panel) co_return;
        // A zero or negative moveDuration gives t = 1 on the first pass, which avoids dividing by
        // zero and puts the panel on target without a wait.
        const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        panel->anchoredPosition = from + (target - from) * EaseOutQuad(t);
        if (t >= 1.0f) co_return;
        co_await hs::NextFrame{};
    }
}

void CoinsCounter::CashRegisterSound() {
    SoundManager::Instance()->PlaySound(SoundState::REGISTER_ENTRY);
}

void CoinsCounter::CameraSetting() {
    SetMenuCanvas(UIManager::RenderMode::ScreenSpaceCamera);
}

void CoinsCounter::Show(int32_t value) {
    number = value;
    if (coinsText) coinsText->text = std::to_string(value);
}
