#pragma once
// Generic single-instance bases for components: T derives from SingeltonBase<T> (or SingletonForScripts<T>,
// Singleton<T>) and other code reaches the one T through T::Instance().
//
// SingeltonBase<T>: the instance always survives scene loads; a later T destroys its own object in its
// Awake, so the first one stays registered. Instance() registers the first active T in the loaded scenes,
// or makes one on an object of its own when none exists.
//
// Objects made on demand stand for the "hidden, never saved" objects of the original design: this runtime
// has no hidden objects and saves no scenes, so they are made in the persistent scene (they survive loads
// and go only with the process), named "<T> (hidden)" so a look at the tree says what they are.
//
// "Active" means active by the objects' own flags in a loaded scene, so a lookup made while a scene is
// waking (from an earlier object's Awake) already finds a T placed further on, as the game expects.
//
// The registration is a weak handle: once the registered object is destroyed it reads empty and the next
// Instance() looks again. Handles are only valid in the runtime that made them, so the test harness clears
// every registration through ResetSingletonStatics (listed by each T on first use).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

// Clears the registrations of every singleton base instantiated so far (tests only, via ResetGameStatics).
void ResetSingletonStatics();
// Adds one clear function to the list above; each base adds its own the first time it is used.
void AddSingletonReset(std::function<void()> reset);

namespace singleton_detail {

// The type's registered name (the scene data's name), or the compiler's.
template <class T>
std::string TypeName() {
    return hs::TypeOf<T>().name;
}

// Whether the object and all its parents are switched on (ignores whether their hooks have run yet).
inline bool IsSwitchedOn(const hs::GameObject& object) {
    for (const hs::GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf() || o->IsDestroyed()) return false;
    }
    return true;
}

// Every enabled T on a switched-on object of the loaded scenes (persistent scene first).
template <class T>
std::vector<T*> FindActive() {
    std::vector<T*> found;
    hs::Runtime::Get().ForEachObject(
        [&](hs::GameObject& object) {
            if (!IsSwitchedOn(object)) return;
            for (T* t : object.GetComponents<T>()) {
                if (t->enabled()) found.push_back(t);
            }
        },
        true);
    return found;
}

template <class T>
T* FindFirstActive() {
    std::vector<T*> found = FindActive<T>();
    return found.empty() ? nullptr : found.front();
}

// A new object in the persistent scene carrying a new T.
template <class T>
T* CreateHidden() {
    hs::GameObject* object =
        hs::GameObject::CreateIn(TypeName<T>() + " (hidden)", hs::Runtime::Get().persistentScene());
    return object->AddComponent<T>();
}

// Holds one registration per T and lists its reset once.
template <class T, class Tag>
struct Registration {
    static hs::Ref<T>& Get() {
        static hs::Ref<T> instance;
        static bool listed = [] {
            AddSingletonReset([] { instance.Reset(); });
            return true;
        }();
        (void)listed;
        return instance;
    }
};

// The registered instance; when none is, the first active T found in the loaded scenes, else a new hidden
// one.
template <class T>
T* FindOrCreate(hs::Ref<T>& registered) {
    if (!registered) {
        T* found = FindFirstActive<T>();
        registered = hs::Ref<T>(found ? found : CreateHidden<T>());
    }
    return registered.Get();
}

}  // namespace singleton_detail

template <class T>
class SingeltonBase : public hs::Component {
  public:
    static T* Instance() { return singleton_detail::FindOrCreate(_instance()); }

    // T may override it; an override that still wants the single-instance rule calls this one.
    void Awake() override {
        hs::DontDestroyOnLoad(gameObject());
        hs::Ref<T>& registered = _instance();
        T* self = static_cast<T*>(this);
        if (registered && registered.Get() != self) {
            hs::Destroy(gameObject());
            return;
        }
        registered = hs::Ref<T>(self);
    }

  protected:
    static hs::Ref<T>& _instance() { return singleton_detail::Registration<T, SingeltonBase>::Get(); }
};
