/*
 * Finds a group's members on demand by scanning the runtime's toggles for those whose group
 * reference is this object, so no member list has to be kept current.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/ui/Toggle.hpp"

namespace hs {

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Runtime::Get().FindObjectsOfType<Toggle>()) {
        if (t->group.Get() == this && t->isOn()) return true;
    }
    return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
    for (Toggle* t : Runtime::Get().FindObjectsOfType<Toggle>()) {
        if (t != &keep && t->group.Get() == this && t->isOn()) t->SetIsOn(false, notify);
    }
}

}  // namespace hs
