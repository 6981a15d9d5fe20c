#pragma once
// The one runtime context: the object table behind every Ref, the scenes, time, the frame's work lists,
// delayed calls and routines. RunFrame runs one frame in this order:
//
//   1. input hooks (the event system delivers pointer, key and gamepad events)
//   2. fixed steps due by scaled time, 0.02 s each: FixedUpdate, then the physics hooks and their callbacks
//   3. Start of components that became active and enabled since the last frame
//   4. Update
//   5. routines resume; due delayed calls run
//   6. animation hooks
//   7. LateUpdate
//   8. render hooks
//   9. objects destroyed this frame go; a requested scene load replaces the current scene
//
// Modules above the core (input, physics, animation, render) attach their work as phase hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Services.hpp"
#include "engine/core/Time.hpp"

namespace hs {

class InvokeQueue;
class RoutineScheduler;

enum class FramePhase { Input, Physics, Animation, Render, EndOfFrame };

struct TimeState {
    double unscaledNow = 0;   // clock reading of this frame
    double unscaledTime = 0;  // seconds since start
    double scaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    bool inFixedStep = false;
    int frameCount = 0;
};

class Runtime {
  public:
    static Runtime& Get() { return instance_ ? *instance_ : Create(); }
    static Runtime* Current() { return instance_; }
    // Tears everything down without hooks and starts from an empty runtime (tests, shutdown).
    static void Reset();

    Runtime();
    ~Runtime();

    void SetClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *clock_; }
    void RunFrame();

    TimeState time;
    SceneManager sceneManager;

    Scene& currentScene() { return *current_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateScene() { return *templates_; }
    // Makes `scene` the current one: the old current scene's objects are destroyed (OnDisable, OnDestroy),
    // then the new one goes live (Awake, OnEnable for its active objects).
    void ReplaceCurrentScene(std::unique_ptr<Scene> scene);
    // Grows by one each time a scene replaces the current one, so a system can tell that its scene changed.
    uint64_t sceneLoadCount() const { return sceneLoads_; }
    // Distinct for every runtime made in this process: handles kept across a reset compare it, since a new
    // runtime hands out the same slots and generations again.
    uint64_t serial() const { return serial_; }
    // Grows whenever an object joins, leaves or moves within a live or template hierarchy (created, re-parented,
    // reordered among its siblings, destroyed, a scene replaced), so a system that keeps objects in hierarchy
    // order knows when to sort again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChange() { ++hierarchyVersion_; }
    void MoveToPersistent(GameObject* root);

    void AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // The table of services (Services.hpp); Adopt hands a system to the runtime, which destroys it after the
    // scenes at reset or shutdown.
    Services& services() { return services_; }
    template <class T>
    T& Adopt(std::unique_ptr<T> service) {
        T& made = *service;
        owned_.push_back(std::move(service));
        return made;
    }

    // Lookups over the persistent scene, then the current scene.
    GameObject* FindByPath(std::string_view path) const;  // "scene:" prefix: current scene only
    GameObject* FindByName(std::string_view name) const;
    // Active objects with the tag, from the tag index (no walk of the scenes): the one that became active
    // with the tag (or took it) first, and all of them in that order. "Untagged" is not indexed; asking
    // for it walks the scenes.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Object table.
    Object* Resolve(ObjectId id) const;
    void Register(Object& object);
    void Unregister(Object& object);
    size_t liveObjectCount() const { return liveCount_; }

    // Used by GameObject, Component and the copy machinery.
    void AttachComponent(GameObject& owner, std::unique_ptr<Component> component, const TypeInfo& type);
    void SetParent(GameObject& child, GameObject* parent, Scene* sceneIfRoot, bool worldPositionStays);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void IndexTag(GameObject& object);
    void UnindexTag(GameObject& object);
    GameObject* Copy(const GameObject& original, GameObject* parent, Scene* sceneIfRoot);

    InvokeQueue& invokes() { return *invokes_; }
    RoutineScheduler& routines() { return *routines_; }
    bool isTearingDown() const { return tearingDown_; }

  private:
    void Refresh(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Track(std::vector<Component*>& list, int32_t& slot, Component* c);
    void Untrack(std::vector<Component*>& list, int32_t& slot);
    void CompactAll();
    void Compact(std::vector<Component*>& list, int32_t Component::*slot);
    void RunList(std::vector<Component*>& list, void (Component::*hook)());
    void RunStarts();
    void RunFixedSteps();
    void DestroyMarked();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void ForgetPendingStart(Component& c);
    void RunHooks(FramePhase phase);
    bool IsLiveScene(const Scene* scene) const { return scene && scene->isLive_; }

    static Runtime& Create();
    static inline Runtime* instance_ = nullptr;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<InvokeQueue> invokes_;
    std::unique_ptr<RoutineScheduler> routines_;
    Services services_;
    uint64_t serial_ = 0;
    static inline uint64_t lastSerial_ = 0;
    uint64_t sceneLoads_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::vector<std::unique_ptr<Service>> owned_;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveCount_ = 0;

    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Tag to its indexed objects, in the order they joined; lists stay short, so removal keeps the order.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagIndex_;

    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, pendingStarts_;
    size_t holes_ = 0;  // null entries left by Untrack in any of the three lists
    std::vector<ObjectId> destroyedObjects_;
    std::vector<ObjectId> destroyedComponents_;
    std::vector<std::function<void()>> hooks_[5];
    bool tearingDown_ = false;
};

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (found || o.IsDestroyed()) return;
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (!includeInactive && !c->enabled()) continue;
                    found = t;
                    return;
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.IsDestroyed()) return;
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

}  // namespace hs
