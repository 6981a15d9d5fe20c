#pragma once
// Components carry the game's behaviour; the runtime calls their hooks. For one component the order is:
//
//   Awake        once, when the component first exists on an object that is active in the hierarchy
//                (at once when added to such an object; else when the object is first activated)
//   OnEnable     each time it becomes active and enabled (right after Awake the first time)
//   Start        once, in the Start phase of the frame after it first became active and enabled
//   FixedUpdate  in every fixed step (0.02 s of scaled time) while active, after Start
//   Update       every frame while active, after Start
//   LateUpdate   every frame while active, after the frame's updates, routines and animation
//   OnDisable    each time it stops being active and enabled (deactivation, disabling, destruction)
//   OnDestroy    once, at the end of the frame it was destroyed in, if Awake ran
//
// Activating an object runs Awake/OnEnable for its whole hierarchy, parent before children, component by
// component in the order they were added; deactivating runs OnDisable in the same order and stops the
// routines of every component in it. Hooks the runtime calls must be public, so it can tell at compile time
// which a type overrides: a type without Update costs nothing per frame.
//
// Delayed calls (Invoke) run a step after some seconds of scaled time; they survive deactivation and die
// with the component or by CancelInvoke. Routines are described in Routine.hpp.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeInfo.hpp"

namespace hs {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const TypeInfo& Type() const { return *type_; }

    bool enabled() const { return enabled_; }
    // Marked for destruction at the end of the frame; lookups by type no longer find it.
    bool IsDestroyed() const { return isDestroyed_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // This component as a T (a base or its own type, or another base of a mixed-in listener), or null; what
    // dynamic_cast answers, remembered per type and target.
    template <class T>
    T* As();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs `step` of this component after `seconds` of scaled game time.
    template <class T>
    void Invoke(void (T::*step)(), float seconds);
    // The same by the name of a registered step; false (and a warning) when the type has no such step.
    bool Invoke(std::string_view stepName, float seconds);
    void CancelInvoke();
    bool IsInvoking() const { return pendingInvokes_ > 0; }

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class InvokeQueue;

    using Thunk = void (*)(Component*, const unsigned char*);
    void ScheduleCall(Thunk thunk, const void* data, size_t size, float seconds);

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool isAwake_ = false;
    bool isStarted_ = false;
    bool isEnabledActive_ = false;  // OnEnable ran and OnDisable has not
    bool isDestroyed_ = false;
    bool isStartPending_ = false;
    bool isTypeExact_ = false;  // type_ describes exactly this object's class, so its cast cache holds
    int32_t updateSlot_ = -1;
    int32_t lateSlot_ = -1;
    int32_t fixedSlot_ = -1;
    uint32_t invokeEpoch_ = 0;
    uint32_t pendingInvokes_ = 0;
    std::vector<RoutineHandle> routines_;
};

template <class T>
void Component::Invoke(void (T::*step)(), float seconds) {
    static_assert(sizeof(step) <= 16, "member pointer must fit the call's storage");
    Thunk thunk = [](Component* self, const unsigned char* data) {
        void (T::*fn)();
        __builtin_memcpy(&fn, data, sizeof(fn));
        (static_cast<T*>(self)->*fn)();
    };
    ScheduleCall(thunk, &step, sizeof(step), seconds);
}

template <class T>
T* Component::As() {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
        if (isTypeExact_) {
            const size_t target = static_cast<size_t>(CastTarget<T>());
            std::vector<signed char>& cache = type_->castCache;
            if (target >= cache.size()) cache.resize(target + 1, 0);
            signed char& known = cache[target];
            if (known == 0) known = dynamic_cast<T*>(this) ? 1 : -1;
            return known > 0 ? static_cast<T*>(this) : nullptr;
        }
    }
    return dynamic_cast<T*>(this);
}

template <class T>
TypeInfo& TypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "TypeOf is for components");
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = std::string(CompilerTypeName<T>());
        t.cppType = &typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.clone = [](const Component& c) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        }
        t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        return t;
    }();
    return info;
}

}  // namespace hs
