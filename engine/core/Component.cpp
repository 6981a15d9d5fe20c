/*
 * Forwards a component's requests to the services of the single Runtime: enabling to the runtime
 * itself, delayed calls to its invoke queue and coroutines to its scheduler. A delayed call
 * travels as a plain function plus a few bytes of data, with its due time in scaled time. FindStep
 * supplies the lookup for calls made by name.
 */
#include "engine/core/Component.hpp"

#include "engine/core/InvokeQueue.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

// Owner, type, lifecycle flags, slots and routines keep their defaults, so a copy starts
// unattached and not yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    Runtime::Get().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return owner_ && owner_->activeInHierarchy() && enabled_ && !isDestroyed_;
}

void Component::ScheduleCall(Thunk thunk, const void* data, size_t size, float seconds) {
    Runtime& rt = Runtime::Get();
    // A negative delay counts as zero: at time 12, 0.5 is due at 12.5 and -1 at 12.
    rt.invokes().Schedule(*this, thunk, data, size, rt.time.scaledTime + std::max(0.0f, seconds));
}

bool Component::Invoke(std::string_view stepName, float seconds) {
    const StepInfo* step = type_ ? type_->FindStep(stepName, 0) : nullptr;
    // FindStep may fall back to a step of another arity, so the arity is checked again.
    if (!step || step->arity != 0) {
        Log::Warning("Trying to Invoke method: " + (type_ ? type_->name : std::string("?")) + "." +
                     std::string(stepName) + " couldn't be called.");
        return false;
    }
    Thunk thunk = [](Component* self, const unsigned char* data) {
        const StepInfo* s;
        __builtin_memcpy(&s, data, sizeof(s));
        s->call(*self, {});
    };
    // Only the StepInfo's address is stored, so the step must stay in place until the call runs.
    ScheduleCall(thunk, &step, sizeof(step), seconds);
    return true;
}

void Component::CancelInvoke() {
    Runtime::Get().invokes().Cancel(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Runtime::Get().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Runtime::Get().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Runtime::Get().routines().StopAll(*this);
}

int NextCastTarget() {
    static int next = 0;
    return next++;
}

// Prefers an exact arity, else returns the first step of that name; a negative arity accepts the
// first at once.
const StepInfo* TypeInfo::FindStep(std::string_view stepName, int arity) const {
    const StepInfo* first = nullptr;
    for (auto& s : steps) {
        if (s.name != stepName) continue;
        if (arity < 0 || s.arity == arity) return &s;
        if (!first) first = &s;
    }
    return first;
}

}  // namespace hs
