#pragma once
// Gives a background figure a random pose: when it is created it sets the integer parameter "no" of its
// own animation controller to a random whole number in [min, max) from the shared generator, so figures
// copied from one template do not move in step.
//
// Scene data: min, max (equal bounds give min). Without an animation controller it does nothing.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Hash.hpp"

class DummyAnimation : public hs::Component {
  public:
    static constexpr int32_t kNo = hs::StringToHash("no");

    int32_t min = 0;
    int32_t max = 7;

    void Awake() override;
};
