/*
 * Turns calls described in data into real ones. Invoke resolves each binding to an object,
 * CallStep then finds the component and the step by name and checks the argument count, and any
 * failure travels back as the error text of a StepResult, which Invoke logs as a warning.
 * HasPersistentTarget uses the same Resolve as firing does, so both agree on what counts as a
 * target.
 */
#include "engine/core/EventList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

std::string ValueToText(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // std::to_string writes six decimals, so 1.5 arrives as "1.500000" and leaves as "1.5",
        // while 2 arrives as "2.000000" and loses its zeros and then the dot.
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<GameObject>& r) const { return r ? r->name : "None"; }
    };
    return std::visit(Visitor{}, value);
}

StepResult CallStep(GameObject& target, std::string_view component, std::string_view step,
                    const std::vector<Value>& args) {
    Component* c = target.GetComponentByTypeName(component);
    if (!c) {
        return {false, {}, "object '" + target.Path() + "' has no component " + std::string(component)};
    }
    const StepInfo* info = c->Type().FindStep(step, static_cast<int>(args.size()));
    if (!info) {
        return {false, {}, "component " + std::string(component) + " has no step " + std::string(step)};
    }
    // The lookup is given the argument count too, but the arity is compared again here, so
    // info->call runs only with exactly as many arguments as the step declares.
    if (info->arity != static_cast<int>(args.size())) {
        return {false,
                {},
                "step " + std::string(component) + "." + std::string(step) + " takes " +
                    std::to_string(info->arity) + " argument(s), not " + std::to_string(args.size())};
    }
    return info->call(*c, args);
}

GameObject* EventList::Resolve(const EventBinding& binding) {
    // A live direct reference wins. The path is tried only when the handle is empty or its target
    // is gone, and an empty path gives null without a search.
    if (GameObject* target = binding.target.Get()) return target;
    return binding.findPath.empty() ? nullptr : Runtime::Get().FindByPath(binding.findPath);
}

bool EventList::HasPersistentTarget(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return false;
    return Resolve(bindings[static_cast<size_t>(index)]) != nullptr;
}

std::string EventList::Describe(const EventBinding& b) {
    return b.component + "." + b.step + "(" + ValueToText(b.argument) + ")";
}

void EventList::Invoke() const {
    // Copy first: a step may change this list (a button rebinding itself) or destroy its owner.
    std::vector<EventBinding> bound = bindings;
    auto listeners = listeners_;
    // Each target is resolved when its turn comes, so a binding sees what the steps before it
    // changed.
    for (const EventBinding& b : bound) {
        GameObject* target = Resolve(b);
        if (!target) {
            Log::Warning("Event step " + Describe(b) + " has no target; skipped.");
            continue;
        }
        std::vector<Value> args;
        // Only monostate means no argument: false, 0 and an empty string are each still passed as
        // one argument.
        if (!std::holds_alternative<std::monostate>(b.argument)) args.push_back(b.argument);
        StepResult r = CallStep(*target, b.component, b.step, args);
        if (!r.ok) Log::Warning("Event step " + Describe(b) + " skipped: " + r.error + ".");
    }
    // These come from the copy as well, so a listener added during firing waits for the next
    // Invoke, and one removed during firing still runs this time.
    for (auto& listener : listeners) listener();
}

}  // namespace hs
