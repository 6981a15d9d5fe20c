#pragma once
// Switches the look pads' compatibility with interface elements from scene events: on (the input's
// default), a press over a button belongs to the button alone; off, a look pad under the button takes the
// drag too, so a thumb that presses a HUD button and slides on still turns the view. The setting belongs
// to the runtime's input and lasts until switched again (a new runtime starts with it on).
#include "engine/core/Component.hpp"

class UICompatibility : public hs::Component {
  public:
    void SetCompatibility(bool compatible);
};
