#pragma once
// A list of steps fired at a fixed moment (a button's click, a level's completion). Bound steps come from
// scene data: a target object (or the path of one in another scene, found when the step fires), a component
// type, a step and at most one argument. Code listeners are added
// at run time. Firing calls every bound step in order, then every listener. A bound step whose target is
// gone or lacks the component or step is skipped with a warning; the rest still run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Value.hpp"

namespace hs {

class GameObject;

struct EventBinding {
    Ref<GameObject> target;
    // Set instead of `target` when the target lives in another file (the boot scene's canvas, named from a
    // menu template or a level): the object is looked up by this path when the step fires.
    std::string findPath;
    std::string component;
    std::string step;
    Value argument;              // monostate: no argument
    bool hasTargetPath = false;  // the data named a target (even if it no longer exists)
};

class EventList {
  public:
    std::vector<EventBinding> bindings;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;

    int GetPersistentEventCount() const { return static_cast<int>(bindings.size()); }
    bool HasPersistentTarget(int index) const;
    // "Component.Step(arg)", as the driver lists bindings.
    static std::string Describe(const EventBinding& binding);
    // The object a binding names now, or null.
    static GameObject* Resolve(const EventBinding& binding);

  private:
    std::vector<std::function<void()>> listeners_;
};

// Calls a step of a component on a target object by name; the error says what was missing.
struct StepResult;
StepResult CallStep(GameObject& target, std::string_view component, std::string_view step,
                    const std::vector<Value>& args);

}  // namespace hs
