#pragma once
// Keeps the particle effect on its own object (and its children's) running while the game is paused: every
// frame it advances the effect itself, by the unscaled frame time while the time scale is below
// kPausedScale, else by the game's frame time. The effect is then driven by this component alone (the
// render system does not advance a system that was simulated by hand); a stopped effect stays stopped.
#include "engine/core/Component.hpp"

class UnscaledTimeParticle : public hs::Component {
  public:
    static constexpr float kPausedScale = 0.01f;

    void Update() override;
};
