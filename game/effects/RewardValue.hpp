#pragma once
// One sector of a reward wheel or one zone of the mini wheel's bar: the multiplier it pays when the wheel's
// pointer (or the needle) rests on it. Its own rectangle is the area the pointer touches; the wheels find
// their sectors among their children.
//
// Scene data: multiplierValue (a whole number; 0 pays nothing).
#include <cstdint>

#include "engine/core/Component.hpp"

class RewardValue : public hs::Component {
  public:
    int32_t multiplierValue = 0;
};
