#pragma once
// A tween: a value driven from a start to an end over a duration with an easing (tweeny's easing
// functions), advanced by the animation system in the frame's animation phase.
//
// Timing: after `delay` seconds (counted once, before the first play forward) the tween's position grows by
// the frame's delta, scaled or unscaled as asked, over `duration` seconds per loop; `loops` plays it that
// many times (-1: for ever), each loop from the start again (Restart) or back and forth (Yoyo). Playing
// backwards runs the position down to 0. Per step the eased fraction is applied (the value, the transform)
// and the step callback runs; on reaching the end the completion callback runs once and the tween dies
// unless `autoKill` is off; on reaching the start backwards the rewind callback runs and it stays.
//
// Ownership: a tween has an owner object (and optionally a component); it dies, without callbacks, once
// that owner is destroyed, and AnimSystem::Kill(owner) ends every tween of an owner at once. A tween made
// by a component with `pauseWhileInactive` does not advance while that component is not active and
// enabled. Tweens are reached through TweenHandle, which reads as empty once the tween is gone; a Tween&
// never outlives the call that returned it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
// Names as scene data writes them: "linear", "inQuad", "outQuad", ... (index = value).
const std::vector<std::string>& EaseNames();
// The eased fraction of `t` in [0, 1] (0 → 0, 1 → 1; back and elastic overshoot in between).
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
const std::vector<std::string>& LoopTypeNames();  // "restart", "yoyo"

class Tween {
  public:
    uint64_t id() const { return id_; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& SetUnscaled(bool unscaled);
    Tween& SetAutoKill(bool autoKill);
    // Links the tween to a component: it dies with it; with `pauseWhileInactive` it also waits while the
    // component is not active and enabled.
    Tween& SetLink(Component& component, bool pauseWhileInactive);
    Tween& OnStep(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnRewind(std::function<void()> callback);

    void Play();  // resumes in the direction it last played
    void Pause();
    void PlayForward();    // from where it is towards the end
    void PlayBackwards();  // from where it is towards the start
    void Restart();        // from the start (the delay again), forward
    // Ends it at once; with `complete` it first jumps to its end (step and completion callbacks run).
    void Kill(bool complete = false);
    // Places it at `seconds` (of the whole tween, loops included) without playing or pausing it.
    void Goto(float seconds);

    bool isPlaying() const { return isPlaying_; }
    bool isBackwards() const { return isBackwards_; }
    bool isComplete() const { return isComplete_; }
    bool isAlive() const { return !isKilled_; }
    float elapsed() const { return static_cast<float>(elapsed_); }  // seconds, loops included
    float duration() const { return duration_; }
    GameObject* owner() const { return owner_.Get(); }

    // Used by the animation system and the tween makers.
    Tween(uint64_t id, GameObject* owner, float duration, std::function<void(float)> apply);
    void SetStart(std::function<void()> start) { start_ = std::move(start); }
    void Advance(float dt, float unscaledDt);
    bool ShouldDie() const;

  private:
    double total() const;
    void ApplyAt(double elapsed);
    void Finish();
    void RunStart();

    uint64_t id_;
    Ref<GameObject> owner_;
    Ref<Component> link_;
    bool hasLink_ = false;
    bool pauseWhileInactive_ = false;
    float duration_;
    float delay_ = 0;
    double delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool isUnscaled_ = false;
    bool autoKill_ = true;
    double elapsed_ = 0;
    bool isPlaying_ = true;
    bool isBackwards_ = false;
    bool isComplete_ = false;
    bool isKilled_ = false;
    bool hasStarted_ = false;
    std::function<void(float)> apply_;
    std::function<void()> start_;
    std::function<void()> onStep_, onComplete_, onRewind_;
};

struct TweenHandle {
    uint64_t id = 0;     // 0: none
    Tween* Get() const;  // null once the tween is gone
    explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace hs

namespace hs {

// A component's handle on the tween it made; a copy of the component (Instantiate) starts without one.
struct OwnedTween {
    TweenHandle handle;
    OwnedTween() = default;
    OwnedTween(const OwnedTween&) {}
    OwnedTween& operator=(const OwnedTween&) { return *this; }
    Tween* Get() const { return handle.Get(); }
};

}  // namespace hs
