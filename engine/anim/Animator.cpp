/*
 * Runs an animation state machine: parameters set from outside select transitions, and the current
 * state's clip yields events and a pose. Advance is the per-frame path: it takes at most one
 * transition, moves time, fires the events passed and then poses the object. State changes go
 * through Enter, which raises stateEpoch_ so that an Advance interrupted by one of its own events
 * can tell and stop. An Animator with nothing left to do leaves the AnimSystem through Sleep, and
 * the setters and Play bring it back through Wake.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Log.hpp"

namespace hs {

void Animator::Awake() {
    EnsureReady();
}

// Enabling registers the Animator even if it slept before; the next Advance puts it back to sleep
// if nothing is due.
void Animator::OnEnable() {
    isAsleep_ = false;
    AnimSystem::Get().Add(*this);
}

// Clearing isAsleep_ makes Wake do nothing while disabled, so setting a parameter then cannot
// register the Animator; OnEnable does that.
void Animator::OnDisable() {
    isAsleep_ = false;
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(*this);
}

// Binds lazily, so parameters can be set before Awake. A different controller pointer resets all
// values and enters its entry state. bound_ is set first because Enter reads it.
bool Animator::EnsureReady() {
    const AnimatorController* c = controller.get();
    if (!c) return false;
    if (bound_ == c) return true;
    bound_ = c;
    values_.assign(c->parameters.size(), 0);
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        // Triggers start unset whatever their default value says.
        if (c->parameters[i].type != AnimParameterType::Trigger) values_[i] = c->parameters[i].defaultValue;
    }
    Enter(c->entry, 0);
    return true;
}

// The full text is the key, so the same message is logged once per Animator.
void Animator::WarnOnce(const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "': " + text);
}

// Returns the index into values_, or -1 when there is no controller (silently) or when the id is
// unknown or of another type (with one warning).
int Animator::ParameterIndex(int32_t id, AnimParameterType type, std::string_view what) {
    if (!EnsureReady()) return -1;
    int index = bound_->FindParameter(id);
    if (index < 0 || bound_->parameters[static_cast<size_t>(index)].type != type) {
        std::string name = index >= 0 ? bound_->parameters[static_cast<size_t>(index)].name
                                      : "with hash " + std::to_string(id);
        WarnOnce("controller " + bound_->name + " has no " + std::string(what) + " parameter " + name);
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int32_t id) {
    int i = ParameterIndex(id, AnimParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = 1;
    // The value is stored before waking, so the next Advance already sees it.
    Wake();
}

void Animator::ResetTrigger(int32_t id) {
    int i = ParameterIndex(id, AnimParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = 0;
    Wake();
}

void Animator::SetBool(int32_t id, bool value) {
    int i = ParameterIndex(id, AnimParameterType::Bool, "bool");
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
    Wake();
}

void Animator::SetInteger(int32_t id, int value) {
    int i = ParameterIndex(id, AnimParameterType::Int, "int");
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
    Wake();
}

// Does not bind a controller, so before the first EnsureReady it returns false even for a
// parameter whose default is true.
bool Animator::GetBool(int32_t id) const {
    if (!bound_) return false;
    int i = bound_->FindParameter(id);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

int Animator::GetInteger(int32_t id) const {
    if (!bound_) return 0;
    int i = bound_->FindParameter(id);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

bool Animator::IsTriggerSet(int32_t id) const {
    return GetBool(id);
}

void Animator::SetTriggerByName(std::string name) {
    SetTrigger(StringToHash(name));
}
void Animator::ResetTriggerByName(std::string name) {
    ResetTrigger(StringToHash(name));
}
void Animator::SetBoolByName(std::string name, bool value) {
    SetBool(StringToHash(name), value);
}
void Animator::SetIntegerByName(std::string name, int value) {
    SetInteger(StringToHash(name), value);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!EnsureReady()) return;
    int index = bound_->FindState(state);
    if (index < 0) {
        WarnOnce("controller " + bound_->name + " has no state " + std::string(state));
        return;
    }
    Enter(index, normalizedTime);
    Wake();
}

// The view points into the controller's state name, so it must not outlive that controller.
std::string_view Animator::currentStateName() const {
    if (!bound_ || state_ < 0) return {};
    return bound_->states[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view state) const {
    return bound_ && state_ >= 0 && currentStateName() == state;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = bound_ ? bound_->ClipOf(state_) : nullptr;
    return clip ? time_ / clip->duration : 0;
}

// Restarts the bookkeeping for a state, even when it is the current one. Half of a 2 s clip gives
// time_ = 1, and a negative fraction counts as 0.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    ++stateEpoch_;
    const AnimationClip* clip = bound_->ClipOf(state);
    time_ = clip ? std::max(0.0f, normalizedTime) * clip->duration : 0;
    isEntering_ = true;
    // Clip times are never negative, so -1 forces the next Advance to apply the pose. The targets
    // are dropped because they match the previous clip's tracks by index.
    appliedAt_ = -1;
    targets_.refs.clear();
    targets_.isBound = false;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        int v = values_[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case AnimConditionMode::IsSet:
            case AnimConditionMode::IsTrue:
                holds = v != 0;
                break;
            case AnimConditionMode::IsFalse:
                holds = v == 0;
                break;
            case AnimConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimConditionMode::NotEquals:
                holds = v != c.threshold;
                break;
            case AnimConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimConditionMode::Less:
                holds = v < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    // A negative exitTime means no wait. With 0.75 on a 2 s clip, time_ must reach 1.5; a state
    // without a clip counts as played once.
    if (t.exitTime >= 0) {
        const AnimationClip* clip = bound_->ClipOf(state_);
        float played = clip ? time_ / clip->duration : 1.0f;
        // No slack: a clip that stops holds exactly at its end, so its last events fire before it leaves.
        if (played < t.exitTime) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    for (const AnimTransition& t : bound_->transitions) {
        // A negative `from` matches any state, except that it skips its own target: otherwise a
        // bool that stays true would take it again every frame.
        if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared only once the whole transition holds, so one that fails on another
        // condition leaves them set for later transitions.
        for (const AnimCondition& c : t.conditions) {
            if (c.mode == AnimConditionMode::IsSet) values_[static_cast<size_t>(c.parameter)] = 0;
        }
        if (t.to != state_) Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip* clip = bound_->ClipOf(state_);
    if (!clip || clip->events.empty() || !gameObject()) return;
    // Comparing the epoch rather than the state index also catches an event that replays the same
    // state.
    uint32_t epoch = stateEpoch_;
    Ref<GameObject> self(gameObject());
    clip->EventsBetween(from, to, includeFrom, [&](const ClipEvent& e) {
        // An event that changed the state, disabled this Animator or destroyed its object ends the rest.
        if (epoch != stateEpoch_ || !self || !isActiveAndEnabled()) return;
        AnimationClip::Deliver(*self, e);
    });
}

void Animator::Advance(float dt) {
    if (!EnsureReady() || !gameObject()) return;
    bool moved = TryTransition();
    const AnimationClip* clip = bound_->ClipOf(state_);
    if (!clip) {
        // After a transition it stays awake one more frame, so transitions out of the new state
        // are tested before it sleeps.
        if (!moved) Sleep();
        return;
    }
    // Negative speeds are held at 0, so time does not run backwards.
    float step = std::max(0.0f, dt * speed * bound_->states[static_cast<size_t>(state_)].speed);
    float d = clip->duration;
    float before = time_;
    bool entering = isEntering_;
    // Cleared before any event fires, because an event that calls Play sets it again for the new
    // state.
    isEntering_ = false;
    uint32_t epoch = stateEpoch_;
    if (clip->loop) {
        time_ += step;
        // Splits the step at clip ends. With d = 2, before = 3.5 and a step of 1, the cursor is
        // 1.5 and toUnwrapped 2.5: events in (1.5, 2] fire, then those in [0, 0.5].
        float fromInLoop = std::fmod(before, d);
        float laps = std::floor(before / d);
        float toUnwrapped = time_ - laps * d;  // may pass one or more ends of the clip
        float cursor = fromInLoop;
        bool include = entering;
        while (toUnwrapped > d && epoch == stateEpoch_) {
            FireEvents(cursor, d, include);
            toUnwrapped -= d;
            cursor = 0;
            include = true;  // the next lap starts at 0, which is its own instant
        }
        if (epoch == stateEpoch_) FireEvents(cursor, toUnwrapped, include);
    } else {
        time_ = std::min(d, time_ + step);
        // `entering` lets an event at the start fire even when the step is 0.
        if (time_ > before || entering) FireEvents(before, time_, entering);
    }
    if (epoch != stateEpoch_ || !isActiveAndEnabled()) return;  // an event moved on; its state applies next
    float at = clip->loop ? std::fmod(time_, d) : time_;
    // Objects are bound on the first pose of a state and reused until Enter drops them.
    if (at != appliedAt_) {
        if (!targets_.isBound) {
            targets_.refs = clip->Bind(*gameObject());
            targets_.isBound = true;
        }
        clip->Apply(targets_.refs, at);
        appliedAt_ = at;
        // Returning here delays sleep by a frame, so transitions are tested once more with time_
        // at the clip's end, where an exitTime of 1 holds.
        return;
    }
    // A clip that stopped at its end, posed, with no transition to take: nothing to do until told.
    if (!clip->loop && !moved && time_ >= d) Sleep();
}

void Animator::Sleep() {
    if (isAsleep_) return;
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(*this);
    isAsleep_ = true;
}

// Does nothing unless asleep, so an Animator already in the list is not added twice.
void Animator::Wake() {
    if (!isAsleep_) return;
    isAsleep_ = false;
    if (isActiveAndEnabled()) AnimSystem::Get().Add(*this);
}

}  // namespace hs
