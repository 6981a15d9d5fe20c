#pragma once
// Makes the toggles that name it exclusive: turning one on turns the others off. Without allowSwitchOff
// the last one on cannot be turned off by itself.
#include "engine/core/Component.hpp"

namespace hs {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // Turns off every other active toggle of this group (their change events fire when `notify`).
    void TurnOthersOff(const Toggle& keep, bool notify);
};

}  // namespace hs
