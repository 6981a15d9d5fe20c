#pragma once
// A pressable element: a click (press and release over it) or a submit while selected fires onClick,
// bound steps first, then code listeners.
#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hs {

class Button : public Selectable {
  public:
    EventList onClick;

    void OnClick() override;
};

}  // namespace hs
