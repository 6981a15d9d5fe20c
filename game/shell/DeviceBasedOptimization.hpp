#pragma once
// Removes an optional scene object (extra props, decoration) on low-end devices. On its first frame, once,
// and only while the graphics quality is LOW: its own object goes inactive when disableOnLowEnd is set,
// and also when disableOnMediumEnd is set. At MEDIUM and HIGH it does nothing, whatever
// disableOnMediumEnd says. A removed object stays removed for the life of its scene: a later change of
// quality does not bring it back.
#include "engine/core/Component.hpp"

class DeviceBasedOptimization : public hs::Component {
  public:
    bool disableOnLowEnd = true;
    bool disableOnMediumEnd = false;

    void Start() override;
};
