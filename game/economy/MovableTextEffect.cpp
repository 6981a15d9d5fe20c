/*
 * Flies a label and its cash icons to a target and makes the coin change that belongs to the
 * flight. Both public entries call Begin to settle the previous flight, record the new debt in
 * owed_ and isOwing_, then start one coroutine for the label and one for the icons. PayOwed
 * settles that debt and clears it first, so the start, the mark, the landing, a takeover and a
 * disable can each call it without paying twice.
 */
#include "game/economy/MovableTextEffect.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/persistence/UserPrefs.hpp"

namespace {

// Every coin change goes through the scene's counter; a scene without one still gets the change saved.
void ChangeCoins(int coins) {
    if (CoinsCounter* counter = CoinsCounter::instance.Get()) {
        counter->UpdateCoins(coins);
        return;
    }
    // Added in 64 bits so that a gain on a large total cannot overflow before the clamp. A total
    // of 10 with a change of -15 ends at 0.
    const int64_t total = static_cast<int64_t>(UserPrefs::totalCoins) + coins;
    UserPrefs::totalCoins = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
    UserPrefs::Save();
}

// The flight's target, else the coin counter's icon.
hs::Ref<hs::RectTransform> OrCounterIcon(const hs::Ref<hs::RectTransform>& target) {
    if (target) return target;
    const CoinsCounter* counter = CoinsCounter::instance.Get();
    return counter ? counter->coinIcon : hs::Ref<hs::RectTransform>();
}

glm::vec2 TargetPoint(const hs::Ref<hs::RectTransform>& target, glm::vec2 fallback) {
    const hs::RectTransform* t = target.Get();
    return t ? t->ScreenCenter() : fallback;
}

}  // namespace

int MovableTextEffect::IconCount(int coins) {
    return std::min(std::abs(coins), kMaxIcons);
}

void MovableTextEffect::OnEnable() {
    // Flights stop with the object, so none is running now; a fresh flight starts from its caller.
    StopAllCoroutines();
}

void MovableTextEffect::OnDisable() {
    // Covers a label switched off in mid-flight. When Fly itself deactivates the object the debt
    // is already settled, and this does nothing.
    PayOwed();
}

void MovableTextEffect::OnObjectEnable(glm::vec3 startPosition, int coins) {
    // Must come before the two assignments below: it pays the earlier flight's debt, which they
    // overwrite.
    Begin(coins);
    owed_ = coins;
    isOwing_ = true;
    if (!isActiveAndEnabled()) {
        // The label cannot fly (its menu is closed); the coins are still paid.
        PayOwed();
        return;
    }
    StartCoroutine(Move(startPosition));
    StartCoroutine(ShowCashIconsEffect(startPosition, coins, OrCounterIcon(finalTransform)));
}

void MovableTextEffect::OnObjectEnableAtoB(glm::vec3 startPosition, hs::RectTransform* finalObj, int coins,
                                           bool UpdateCoins) {
    Begin(coins);
    owed_ = UpdateCoins ? coins : 0;
    isOwing_ = UpdateCoins;
    // Begin has activated this object, but a closed menu above it can still keep it from running.
    // PayOwed then pays only if UpdateCoins recorded a debt.
    if (!isActiveAndEnabled()) {
        PayOwed();
        return;
    }
    hs::Ref<hs::RectTransform> target(finalObj);
    StartCoroutine(MoveAtoB(startPosition, target));
    StartCoroutine(ShowCashIconsEffect(startPosition, coins, target));
}

void MovableTextEffect::Begin(int coins) {
    // A flight still under way gives up this label; what it owed is paid now rather than lost.
    PayOwed();
    StopAllCoroutines();
    if (text) text->text = std::to_string(coins);
    // Activation can run OnEnable, which stops all coroutines, so callers start their flights only
    // after Begin returns.
    gameObject()->SetActive(true);
}

void MovableTextEffect::PayOwed() {
    if (!isOwing_) return;
    isOwing_ = false;
    const int32_t coins = std::exchange(owed_, 0);
    ChangeCoins(coins);
}

hs::Routine MovableTextEffect::Move(glm::vec3 startPosition) {
    co_await hs::NextFrame{};
    PayOwed();  // the counter starts its delayed count now
    co_await Fly(glm::vec2(startPosition), OrCounterIcon(finalTransform), false);
}

hs::Routine MovableTextEffect::MoveAtoB(glm::vec3 startPosition, hs::Ref<hs::RectTransform> finalObj) {
    co_await hs::NextFrame{};
    co_await Fly(glm::vec2(startPosition), finalObj, true);
}

hs::Routine MovableTextEffect::Fly(glm::vec2 start, hs::Ref<hs::RectTransform> target, bool paysAtMark) {
    auto* label = GetComponent<hs::RectTransform>();
    glm::vec2 end = TargetPoint(target, start);
    for (float t = 0.0f; t < 1.0f; t += hs::Time::deltaTime() / kFlightTime) {
        // Read again each frame to follow a moving target. If the target disappears, the last
        // known point is kept; if there was none to begin with, the end equals the start and the
        // label stays put.
        end = TargetPoint(target, end);
        if (label) label->SetScreenPosition(start + (end - start) * movementCurve.Evaluate(t));
        if (paysAtMark && t > kCountMark) PayOwed();
        co_await hs::NextFrame{};
    }
    // Pays when the loop never reached the mark check, for example when one long frame carries t
    // from 0.2 past 1.
    PayOwed();
    gameObject()->SetActive(false);
}

hs::Routine MovableTextEffect::ShowCashIconsEffect(glm::vec3 startPosition, int coins,
                                                   hs::Ref<hs::RectTransform> target) {
    co_await hs::NextFrame{};
    // With six icons the last leaves about 0.5 s after the first, ahead of the label's landing at
    // 1 s, which deactivates the object and ends this coroutine too.
    const int count = IconCount(coins);
    for (int i = 0; i < count; ++i) {
        // Looked up again for each icon, because the template may be gone after a wait.
        const hs::GameObject* original = cashTemplate.Get();
        if (!original) co_return;
        hs::Transform* container = parent ? &parent->transform() : gameObject()->transform().parent();
        hs::GameObject* icon = hs::Instantiate(*original, container);
        icon->SetActive(true);
        icon->transform().SetLocalScale(glm::vec3(1.0f));
        auto* move = icon->GetComponent<CoinMove>();
        if (!move) {
            hs::Log::Warning("MovableTextEffect: cashTemplate '" + original->name + "' has no CoinMove");
            hs::Destroy(icon);
            co_return;
        }
        move->SetCoinsMove(startPosition, target.Get());
        co_await hs::WaitForSeconds{kIconInterval};
    }
}
