/*
 * Advances the current runtime's animators and tweens from a hook on the Animation phase. Get
 * makes the system, gives it to the runtime and installs the hook; Add and Remove maintain the
 * animator list, and the tween makers all end in Emplace, which stores the new tween and indexes
 * it by id. During a pass removed animators become null slots and dead tweens stay listed, so
 * callbacks cannot shift entries under the loops.
 */
#include "engine/anim/AnimSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TransformAccess.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {
namespace {

// Numbers start at 1 and are not reused, so a link written by one system cannot match another,
// even one made after the first is destroyed.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// `to` moved by whole turns to within half a turn of `from`, axis by axis.
glm::vec3 ShortWay(const glm::vec3& from, glm::vec3 to) {
    // std::remainder gives a value from -180 to 180. From 350 to 10 the difference is -340 and the
    // remainder 20, so the end becomes 370 and the tween turns 20 degrees forward instead of 340
    // back.
    for (int i = 0; i < 3; ++i) {
        float d = std::remainder(to[i] - from[i], 360.0f);
        to[i] = from[i] + d;
    }
    return to;
}

}  // namespace

AnimSystem& AnimSystem::Get() {
    if (AnimSystem* found = Find()) return *found;
    Runtime& runtime = Runtime::Get();
    AnimSystem& system = runtime.Adopt(std::make_unique<AnimSystem>());
    runtime.services().anim = &system;
    runtime.AddPhaseHook(FramePhase::Animation,
                         [&system] { system.Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
    return system;
}

AnimSystem* AnimSystem::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->services().anim : nullptr;
}

AnimSystem::AnimSystem() : serial_(NextSerial()) {}

// The runtime destroys the system after its scenes, so no Animator is left to unlink.
AnimSystem::~AnimSystem() = default;

void AnimSystem::Advance(float dt, float unscaledDt) {
    // The flag covers both passes, because tween callbacks too may disable animators. Once it is
    // cleared, Remove compacts at once.
    isAdvancing_ = true;
    AdvanceAnimators(dt, unscaledDt);
    AdvanceTweens(dt, unscaledDt);
    isAdvancing_ = false;
    CompactAnimators();
}

void AnimSystem::Add(Animator& animator) {
    // Slot and serial are checked together: a second Add to the same system is ignored, while a
    // slot left over from another system does not count and is overwritten.
    if (animator.link_.slot >= 0 && animator.link_.serial == serial_) return;
    animator.link_.slot = static_cast<int32_t>(animators_.size());
    animator.link_.serial = serial_;
    animators_.push_back(&animator);
}

void AnimSystem::Remove(Animator& animator) {
    if (animator.link_.slot < 0 || animator.link_.serial != serial_) return;
    // The slot is emptied rather than erased, since erasing would shift later animators and make
    // their stored slots wrong. Until compaction, holes_ keeps animatorCount right.
    animators_[static_cast<size_t>(animator.link_.slot)] = nullptr;
    animator.link_.slot = -1;
    ++holes_;
    if (!isAdvancing_) CompactAnimators();
}

// Closes the gaps in order and rewrites each link to match: [A, null, C] becomes [A, C], with the
// slot of C going from 2 to 1. Working in place is possible because `out` never passes the read
// position.
void AnimSystem::CompactAnimators() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->link_.slot = static_cast<int32_t>(out);
        animators_[out++] = a;
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimSystem::AdvanceAnimators(float dt, float unscaledDt) {
    // Animators enabled by an event during this pass join at the end and advance too; that is harmless.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Indexing is needed here, not iterators, because Add may grow the vector and move its
        // storage during a->Advance.
        Animator* a = animators_[i];
        if (!a) continue;
        a->Advance(a->useUnscaledTime ? unscaledDt : dt);
    }
}

void AnimSystem::AdvanceTweens(float dt, float unscaledDt) {
    size_t count = tweens_.size();  // tweens made by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->ShouldDie()) continue;
        t->Advance(dt, unscaledDt);
    }
    size_t out = 0;
    // This loop covers the whole list, so a tween made and killed within the same pass goes too.
    // The id is erased while the tween still exists, leaving no pointer to a destroyed one in
    // byId_.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->ShouldDie()) {
            byId_.erase(tweens_[i]->id());
            continue;
        }
        if (out != i) tweens_[out] = std::move(tweens_[i]);
        ++out;
    }
    tweens_.resize(out);
}

// The returned reference stays valid while the list grows, as the tween has its own heap
// allocation, but ends when AdvanceTweens drops the tween. To refer to it for longer, keep the id
// and ask FindTween.
Tween& AnimSystem::Emplace(GameObject* owner, float duration, std::function<void(float)> apply) {
    auto tween = std::make_unique<Tween>(nextTweenId_++, owner, duration, std::move(apply));
    Tween& t = *tween;
    byId_[t.id()] = &t;
    tweens_.push_back(std::move(tween));
    return t;
}

Tween& AnimSystem::Custom(GameObject* owner, float duration, std::function<void(float)> apply) {
    return Emplace(owner, duration, std::move(apply));
}

Tween& AnimSystem::Value(Component& owner, float from, float to, float duration,
                         std::function<void(float)> onValue) {
    // The fraction is not clamped here: with 0 to 10, an f of 1.1 gives the callback 11.
    Tween& t = Emplace(owner.gameObject(), duration, [from, to, onValue = std::move(onValue)](float f) {
        if (onValue) onValue(from + (to - from) * f);
    });
    t.SetLink(owner, false);
    return t;
}

Tween& AnimSystem::ValueInt(Component& owner, int from, int to, float duration,
                            std::function<void(int)> onValue) {
    Tween& t = Emplace(owner.gameObject(), duration, [from, to, onValue = std::move(onValue)](float f) {
        if (!onValue) return;
        // The ends are given exactly and anything beyond them is cut off. Between them lround
        // rounds halves away from zero: 0 to 10 at f 0.25 is 2.5, which gives 3.
        if (f >= 1) return onValue(to);
        if (f <= 0) return onValue(from);
        onValue(static_cast<int>(std::lround(from + static_cast<double>(to - from) * f)));
    });
    t.SetLink(owner, false);
    return t;
}

namespace {

// Builds a transform tween whose start is read when it starts (or given) and whose end is fixed.
template <class Read, class Write, class Adjust>
Tween& TransformTween(AnimSystem& system, Transform& target, std::optional<glm::vec3> from, glm::vec3 to,
                      float duration, Read read, Write write, Adjust adjust) {
    // Start and end sit in shared storage because two separate callbacks use them: the start
    // callback fills them in, and the apply callback reads them at every step.
    auto start = std::make_shared<glm::vec3>(from.value_or(glm::vec3(0)));
    auto end = std::make_shared<glm::vec3>(to);
    Ref<GameObject> object(target.gameObject());
    Tween& t = system.Custom(target.gameObject(), duration, [object, start, end, write](float f) {
        if (GameObject* o = object.Get()) write(o->transform(), glm::mix(*start, *end, f));
    });
    if (!from) {
        t.SetStart([object, start, end, read, adjust] {
            if (GameObject* o = object.Get()) {
                *start = read(o->transform());
                *end = adjust(*start, *end);
            }
        });
    }
    return t;
}

auto NoAdjust = [](const glm::vec3&, const glm::vec3& to) { return to; };

}  // namespace

Tween& AnimSystem::Move(Transform& target, const glm::vec3& to, float duration, bool isLocal) {
    if (isLocal) {
        return TransformTween(*this, target, std::nullopt, to, duration, anim::LocalPosition,
                              anim::SetLocalPosition, NoAdjust);
    }
    return TransformTween(
        *this, target, std::nullopt, to, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, NoAdjust);
}

Tween& AnimSystem::MoveFromTo(Transform& target, const glm::vec3& from, const glm::vec3& to, float duration,
                              bool isLocal) {
    if (isLocal) {
        return TransformTween(*this, target, from, to, duration, anim::LocalPosition, anim::SetLocalPosition,
                              NoAdjust);
    }
    return TransformTween(
        *this, target, from, to, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, NoAdjust);
}

Tween& AnimSystem::Scale(Transform& target, const glm::vec3& to, float duration) {
    return TransformTween(*this, target, std::nullopt, to, duration, anim::LocalScale, anim::SetLocalScale,
                          NoAdjust);
}

Tween& AnimSystem::ScaleFromTo(Transform& target, const glm::vec3& from, const glm::vec3& to,
                               float duration) {
    return TransformTween(*this, target, from, to, duration, anim::LocalScale, anim::SetLocalScale, NoAdjust);
}

Tween& AnimSystem::Rotate(Transform& target, const glm::vec3& eulerTo, float duration, bool isLocal) {
    if (isLocal) {
        return TransformTween(
            *this, target, std::nullopt, eulerTo, duration,
            [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }, ShortWay);
    }
    return TransformTween(
        *this, target, std::nullopt, eulerTo, duration, [](const Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }, ShortWay);
}

// NoAdjust keeps whole turns: 0 to 720 on an axis spins twice, where Rotate from 0 would not turn
// at all, since the remainder is 0.
Tween& AnimSystem::RotateFromTo(Transform& target, const glm::vec3& eulerFrom, const glm::vec3& eulerTo,
                                float duration, bool isLocal) {
    if (isLocal) {
        return TransformTween(
            *this, target, eulerFrom, eulerTo, duration,
            [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }, NoAdjust);
    }
    return TransformTween(
        *this, target, eulerFrom, eulerTo, duration, [](const Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }, NoAdjust);
}

namespace {

Tween& AnchorTween(AnimSystem& system, RectTransform& target, std::optional<glm::vec2> from, glm::vec2 to,
                   float duration) {
    auto start = std::make_shared<glm::vec2>(from.value_or(glm::vec2(0)));
    Ref<RectTransform> rect(&target);
    Tween& t = system.Custom(target.gameObject(), duration, [rect, start, to](float f) {
        if (RectTransform* r = rect.Get()) r->anchoredPosition = glm::mix(*start, to, f);
    });
    t.SetLink(target, false);
    if (!from) {
        t.SetStart([rect, start] {
            if (RectTransform* r = rect.Get()) *start = r->anchoredPosition;
        });
    }
    return t;
}

}  // namespace

Tween& AnimSystem::AnchorMove(RectTransform& target, const glm::vec2& to, float duration) {
    return AnchorTween(*this, target, std::nullopt, to, duration);
}

Tween& AnimSystem::AnchorMoveFromTo(RectTransform& target, const glm::vec2& from, const glm::vec2& to,
                                    float duration) {
    return AnchorTween(*this, target, from, to, duration);
}

// Tweens are matched by game object, so value tweens made by any of its components end too. The
// entries stay in the list until AdvanceTweens drops them.
int AnimSystem::Kill(const GameObject& owner, bool complete) {
    int killed = 0;
    for (auto& t : tweens_) {
        if (!t->isAlive() || t->owner() != &owner) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

bool AnimSystem::IsTweening(const GameObject& owner) const {
    for (auto& t : tweens_) {
        if (!t->ShouldDie() && t->owner() == &owner) return true;
    }
    return false;
}

Tween* AnimSystem::FindTween(uint64_t id) const {
    auto it = byId_.find(id);
    // A dead tween keeps its byId_ entry until the next pass drops it, so it has to be filtered
    // out here.
    if (it == byId_.end() || it->second->ShouldDie()) return nullptr;
    return it->second;
}

size_t AnimSystem::tweenCount() const {
    size_t n = 0;
    for (auto& t : tweens_) n += t->ShouldDie() ? 0 : 1;
    return n;
}

}  // namespace hs
