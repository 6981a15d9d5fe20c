#pragma once
// The component that plays an animation controller on its object. Game code and scene events drive it by
// parameters (SetTrigger, SetBool, SetInteger, by the hash of the name or by the name) and by Play; the
// animation system advances every enabled Animator once a frame, in the frame's animation phase:
//
//   1. transitions: the first whose conditions hold (transitions from any state first) is taken; a trigger
//      it tests is consumed; the new state starts at time 0. At most one transition a frame.
//   2. time: the state's time grows by the frame's delta (scaled, or unscaled with `useUnscaledTime`) times
//      `speed` times the state's speed; a looping clip wraps, any other holds at its end.
//   3. events: clip events whose time was passed are delivered to this object's components, in time order
//      (an event at time 0 fires when the state starts).
//   4. pose: the clip is applied at the new time (skipped when the time did not change).
//
// Rules:
// - A trigger stays set until a transition consumes it or ResetTrigger clears it.
// - Setting a parameter the controller lacks, or playing an unknown state, changes nothing and logs a
//   warning once per name and Animator (the content check reports such names in scene data).
// - A disabled Animator (SetEnabled(false), or its object inactive) does not advance; it keeps its state
//   and parameters and goes on from there when enabled again.
// - Only the active work costs: an Animator whose state holds still (no clip, or a clip that stopped at its
//   end and was posed) with no transition to take leaves the system's list until a parameter changes or
//   Play is called, so a house of closed doors costs nothing a frame.
// - Without a controller it is inert.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace hs {

class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;  // may be empty
    float speed = 1;                                       // multiplies every state's speed; 0 holds
    bool useUnscaledTime = false;                          // keep playing while game time is stopped

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetTrigger(int32_t id);
    void ResetTrigger(int32_t id);
    void SetBool(int32_t id, bool value);
    void SetInteger(int32_t id, int value);
    bool GetBool(int32_t id) const;
    int GetInteger(int32_t id) const;
    bool IsTriggerSet(int32_t id) const;
    // By name, for scene events and the driver.
    void SetTriggerByName(std::string name);
    void ResetTriggerByName(std::string name);
    void SetBoolByName(std::string name, bool value);
    void SetIntegerByName(std::string name, int value);

    // Starts `state` at a fraction of its clip (0 = its start); an unknown state changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    void PlayState(std::string state) { Play(state); }
    void SetSpeed(float value) { speed = value; }

    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const;
    float stateTime() const { return time_; }  // seconds into the current state's clip
    float normalizedTime() const;              // stateTime over the clip's duration (grows past 1 on loops)

    // One frame of the animation phase; `dt` is the frame's delta before `speed`.
    void Advance(float dt);

  private:
    friend class AnimSystem;
    struct ParamValue {
        int value = 0;
    };

    bool EnsureReady();
    int ParameterIndex(int32_t id, AnimParameterType type, std::string_view what);
    bool ConditionsHold(const AnimTransition& t) const;
    bool TryTransition();
    void Enter(int state, float normalizedTime);
    void FireEvents(float from, float to, bool includeFrom);
    void WarnOnce(const std::string& text);
    void Sleep();
    void Wake();

    const AnimatorController* bound_ = nullptr;  // the controller the state below belongs to
    std::vector<int> values_;                    // one per parameter: trigger set, bool, int
    // The current clip's tracks bound to this hierarchy; a copy of the Animator binds its own.
    struct Targets {
        std::vector<Ref<GameObject>> refs;
        bool isBound = false;
        Targets() = default;
        Targets(const Targets&) {}
        Targets& operator=(const Targets&) { return *this = Targets(); }
        Targets& operator=(Targets&&) = default;
    } targets_;
    int state_ = -1;
    float time_ = 0;           // seconds into the state (unwrapped)
    float appliedAt_ = -1;     // the clip time last applied; -1: apply on the next advance
    bool isEntering_ = false;  // events at the state's start are still due
    bool isAsleep_ = false;    // out of the system's list until a parameter or Play changes something
    uint32_t stateEpoch_ = 0;  // grows on every state change, so an event that changes state stops the rest
    std::vector<std::string> warned_;
    // Registration in the animation system's dense list; never copied.
    struct Link {
        int32_t slot = -1;
        uint64_t serial = 0;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    } link_;
};

}  // namespace hs
