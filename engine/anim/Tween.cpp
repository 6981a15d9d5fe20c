/*
 * Keeps the clock and state of a single tween. `elapsed_` counts seconds over all loops together;
 * Advance moves it each frame, and ApplyAt turns it into an eased fraction of the current loop and
 * passes that to `apply_`. The play methods mainly set flags for the next Advance, while Restart
 * and Goto can apply a position at once. A killed tween ignores the play methods, and ShouldDie
 * reports it as finished with. Handles store only an id and look the tween up on each use.
 */
#include "engine/anim/Tween.hpp"

#include <algorithm>
#include <cmath>

#include <tweeny/easing.h>

#include "engine/anim/AnimSystem.hpp"

namespace hs {
namespace {

// Within this many seconds of an end the tween counts as there, so 60 frames of 1/60 s finish a 1 s tween.
constexpr double kEndSlack = 1e-5;

}  // namespace

// One name for each curve of Evaluate, in the order of its cases.
const std::vector<std::string>& EaseNames() {
    static const std::vector<std::string> names = {
        "linear",    "inQuad",    "outQuad",    "inOutQuad", "inCubic",   "outCubic",   "inOutCubic",
        "inQuart",   "outQuart",  "inOutQuart", "inQuint",   "outQuint",  "inOutQuint", "inSine",
        "outSine",   "inOutSine", "inExpo",     "outExpo",   "inOutExpo", "inCirc",     "outCirc",
        "inOutCirc", "inBack",    "outBack",    "inOutBack", "inElastic", "outElastic", "inOutElastic",
        "inBounce",  "outBounce", "inOutBounce"};
    return names;
}

const std::vector<std::string>& LoopTypeNames() {
    static const std::vector<std::string> names = {"restart", "yoyo"};
    return names;
}

float Evaluate(Ease ease, float t) {
    using e = tweeny::easing;
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are returned exactly instead of computed, so a tween starts and lands precisely on
    // its values. In between, the back and elastic curves may go below 0 or above 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return e::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return e::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return e::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return e::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return e::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return e::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return e::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return e::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return e::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return e::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return e::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return e::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return e::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return e::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return e::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return e::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return e::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return e::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return e::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return e::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return e::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return e::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return e::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return e::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return e::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return e::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return e::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return e::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return e::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return e::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return e::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that matches no case; it then runs linearly.
    return t;
}

// A negative duration becomes 0. Such a tween has no fraction to compute: ApplyAt uses 1, and with
// finite loops the first step that moves it also finishes it.
Tween::Tween(uint64_t id, GameObject* owner, float duration, std::function<void(float)> apply)
    : id_(id), owner_(owner), duration_(std::max(0.0f, duration)), apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    // Once the tween has started, a new delay counts only from the next Restart.
    if (!hasStarted_) delayLeft_ = delay_;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    isUnscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetLink(Component& component, bool pauseWhileInactive) {
    link_ = Ref<Component>(&component);
    // Remembered apart from `link_`, because an empty reference must mean that the component is
    // gone, not that none was ever linked.
    hasLink_ = true;
    pauseWhileInactive_ = pauseWhileInactive;
    return *this;
}
Tween& Tween::OnStep(std::function<void()> callback) {
    onStep_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnRewind(std::function<void()> callback) {
    onRewind_ = std::move(callback);
    return *this;
}

// Keeps the current direction and, unlike PlayForward and PlayBackwards, does not check whether
// that end is already reached.
void Tween::Play() {
    if (isKilled_) return;
    isPlaying_ = true;
}
void Tween::Pause() {
    isPlaying_ = false;
}
void Tween::PlayForward() {
    if (isKilled_) return;
    isBackwards_ = false;
    // Already at its end: nothing to play, and its completion does not run again.
    isPlaying_ = loops_ < 0 || elapsed_ < total() - kEndSlack;
    if (isPlaying_) isComplete_ = false;
}
void Tween::PlayBackwards() {
    if (isKilled_) return;
    isBackwards_ = true;
    delayLeft_ = 0;  // the delay belongs to the first play forward only
    // Already at its start: nothing to play back.
    isPlaying_ = hasStarted_ && elapsed_ > kEndSlack;
    if (isPlaying_) isComplete_ = false;
}
// Runs the delay again, but not `start_`, which belongs to the first start only.
void Tween::Restart() {
    if (isKilled_) return;
    isBackwards_ = false;
    isPlaying_ = true;
    isComplete_ = false;
    delayLeft_ = delay_;
    // Shows the starting position at once, even if a delay follows. A tween that never started has
    // not run `start_` yet, so nothing is applied for it.
    if (hasStarted_) ApplyAt(0);
    elapsed_ = 0;
}
void Tween::Kill(bool complete) {
    if (isKilled_) return;
    // An endless tween has no end to jump to, so it is simply stopped.
    if (complete && loops_ > 0) {
        // `start_` has to run before the first apply, also when the tween is completed without
        // ever having played.
        RunStart();
        ApplyAt(total());
        if (onStep_) onStep_();
        if (onComplete_) onComplete_();
    }
    isKilled_ = true;
    isPlaying_ = false;
}
// Seconds count over all loops: with a duration of 2 and 3 loops, 5 is the middle of the third. It
// neither starts nor pauses the tween and runs no step or completion callback.
void Tween::Goto(float seconds) {
    if (isKilled_) return;
    RunStart();
    double end = loops_ < 0 ? std::max(0.0f, seconds) : std::clamp<double>(seconds, 0.0, total());
    ApplyAt(end);
    isComplete_ = loops_ > 0 && end >= total() - kEndSlack;
}

// The huge value for endless loops keeps comparisons with the end from coming true.
double Tween::total() const {
    return loops_ < 0 ? 1e30 : static_cast<double>(duration_) * loops_;
}

void Tween::RunStart() {
    if (hasStarted_) return;
    // Set before the call, so that `start_` is not entered twice if it acts on this tween.
    hasStarted_ = true;
    if (start_) start_();
}

// With a duration of 2 and 3 loops, 5 seconds give loop 2 with 1 second in it, so fraction 0.5. At
// 6 the division gives loop 3 with 0 seconds, which is moved back to loop 2 with 2 seconds,
// fraction 1; otherwise the tween would end on its first value.
void Tween::ApplyAt(double elapsed) {
    elapsed_ = elapsed;
    float fraction = 1;
    if (duration_ > 0) {
        double loop = std::floor(elapsed / duration_);
        double within = elapsed - loop * duration_;
        // The end of a loop is its last instant, not the start of the next.
        if (within < kEndSlack && loop > 0 && elapsed >= total() - kEndSlack) {
            loop -= 1;
            within = duration_;
        }
        fraction = static_cast<float>(within / duration_);
        // Odd loops run backwards. With two yoyo loops the last one is loop 1, so the tween ends
        // at fraction 0, where it began.
        if (loopType_ == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) fraction = 1 - fraction;
    }
    if (apply_) apply_(Evaluate(ease_, fraction));
}

// An empty owner id means the tween was made without an owner, which is no reason to die; an id
// whose object is gone is one.
bool Tween::ShouldDie() const {
    if (isKilled_) return true;
    // An owner marked for destruction this frame counts as gone already.
    if (!owner_.Id().IsEmpty() && (!owner_ || owner_->IsDestroyed())) return true;
    if (hasLink_ && (!link_ || !link_->gameObject() || link_->gameObject()->IsDestroyed())) return true;
    return false;
}

void Tween::Advance(float dt, float unscaledDt) {
    if (!isPlaying_ || isKilled_) return;
    // While the linked component is inactive the tween stays marked as playing and its delay
    // stands still, so it goes on by itself later.
    if (pauseWhileInactive_ && hasLink_ && (!link_ || !link_->isActiveAndEnabled())) return;
    double step = isUnscaled_ ? unscaledDt : dt;
    // A frame without time, as with a time scale of 0, changes nothing and runs no callbacks.
    if (step <= 0) return;
    if (!isBackwards_ && delayLeft_ > 0) {
        // With 0.01 s of delay left and a step of 0.03 s, `delayLeft_` becomes -0.02 and the tween
        // moves 0.02 s in this same frame.
        delayLeft_ -= step;
        if (delayLeft_ > kEndSlack) return;
        step = std::max(0.0, -delayLeft_);  // what the frame had left after the delay
        delayLeft_ = 0;
    }
    RunStart();
    if (isBackwards_) {
        double next = elapsed_ - step;
        bool atStart = next <= kEndSlack;
        ApplyAt(atStart ? 0 : next);
        if (onStep_) onStep_();
        if (atStart) {
            // Cleared before the callback, so that `onRewind_` may start the tween again. Reaching
            // the start does not kill it, whatever `autoKill_` says.
            isPlaying_ = false;
            if (onRewind_) onRewind_();
        }
        return;
    }
    double next = elapsed_ + step;
    bool atEnd = loops_ > 0 && next >= total() - kEndSlack;
    // Snaps to the exact total, so the last applied value is the end itself and not a point just
    // before or after it.
    ApplyAt(atEnd ? total() : next);
    if (onStep_) onStep_();
    if (atEnd) Finish();
}

// The flags are set before `onComplete_`, so the callback sees a finished tween and may replay it.
// With `autoKill_` on, the tween is killed after the callback in any case.
void Tween::Finish() {
    isPlaying_ = false;
    isComplete_ = true;
    if (onComplete_) onComplete_();
    if (autoKill_) isKilled_ = true;
}

Tween* TweenHandle::Get() const {
    if (id == 0) return nullptr;
    // Find may return null, which is treated like a tween that no longer exists.
    AnimSystem* system = AnimSystem::Find();
    return system ? system->FindTween(id) : nullptr;
}

}  // namespace hs
