#pragma once
// The animation system of a runtime: it keeps a dense list of the enabled Animators (registered in
// OnEnable, removed in OnDisable) and the list of live tweens, and advances both once a frame in the frame's
// animation phase (after the updates, routines and delayed calls; before LateUpdate), animators first.
//
// Rules:
// - One system per runtime, in its services table: made on first use (Get), owned by the runtime and gone
//   with it; Find never makes one.
// - Animators advance on scaled time unless they ask for unscaled time; each tween as it was made.
// - Tweens made during the phase start advancing in the next frame; a tween killed during the phase (by a
//   callback) runs no further callback. Dead tweens and removed animators leave the lists at the end of the
//   phase, so callbacks may make, kill and disable freely.
// - A transform tween's owner is the object it moves; a value tween's owner is the component that made it.
//   Kill(owner) ends all tweens of that object (DOTween's "kill by target").
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Tween.hpp"
#include "engine/core/Services.hpp"

namespace hs {

class Animator;
class Component;
class GameObject;
class RectTransform;
class Transform;

class AnimSystem : public Service {
  public:
    // The current runtime's system, made (and hooked into the frame) on first use.
    static AnimSystem& Get();
    // The current runtime's system, or null when none was made.
    static AnimSystem* Find();

    AnimSystem();
    ~AnimSystem() override;
    AnimSystem(const AnimSystem&) = delete;
    AnimSystem& operator=(const AnimSystem&) = delete;

    // The animation phase: `dt` is the frame's scaled delta, `unscaledDt` its real one.
    void Advance(float dt, float unscaledDt);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const { return animators_.size() - holes_; }

    // A float from `from` to `to`; `onValue` is the per-step callback and gets the current value.
    Tween& Value(Component& owner, float from, float to, float duration, std::function<void(float)> onValue);
    // An int, rounded at every step (the last step gives `to` exactly).
    Tween& ValueInt(Component& owner, int from, int to, float duration, std::function<void(int)> onValue);
    // Transform tweens from where the target is when the tween starts (after its delay) to `to`; world or
    // local position, local scale, rotation as Euler degrees (taking the short way round each axis).
    Tween& Move(Transform& target, const glm::vec3& to, float duration, bool isLocal = false);
    Tween& Scale(Transform& target, const glm::vec3& to, float duration);
    Tween& Rotate(Transform& target, const glm::vec3& eulerTo, float duration, bool isLocal = false);
    // The same between given values; rotations go through the Euler angles exactly as given.
    Tween& MoveFromTo(Transform& target, const glm::vec3& from, const glm::vec3& to, float duration,
                      bool isLocal = false);
    Tween& ScaleFromTo(Transform& target, const glm::vec3& from, const glm::vec3& to, float duration);
    Tween& RotateFromTo(Transform& target, const glm::vec3& eulerFrom, const glm::vec3& eulerTo,
                        float duration, bool isLocal = false);
    // An interface object's anchored position (canvas units), from where it is when it starts or between
    // given points.
    Tween& AnchorMove(RectTransform& target, const glm::vec2& to, float duration);
    Tween& AnchorMoveFromTo(RectTransform& target, const glm::vec2& from, const glm::vec2& to,
                            float duration);
    // Anything else: `apply` gets the eased fraction at every step.
    Tween& Custom(GameObject* owner, float duration, std::function<void(float)> apply);

    // Ends every tween owned by `owner`; with `complete` they jump to their ends first. Returns how many.
    int Kill(const GameObject& owner, bool complete = false);
    bool IsTweening(const GameObject& owner) const;
    Tween* FindTween(uint64_t id) const;
    size_t tweenCount() const;

  private:
    Tween& Emplace(GameObject* owner, float duration, std::function<void(float)> apply);
    void AdvanceAnimators(float dt, float unscaledDt);
    void AdvanceTweens(float dt, float unscaledDt);
    void CompactAnimators();

    uint64_t serial_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::unordered_map<uint64_t, Tween*> byId_;
    uint64_t nextTweenId_ = 1;
    bool isAdvancing_ = false;
};

}  // namespace hs
