#pragma once
// Empties the player's hand kGrabDelay seconds of game time after it starts (an object the level puts into
// the hand and takes away again): the player's senses then hold nothing (isGrabed false). Without a level's
// hub or player it does nothing.
#include "engine/core/Component.hpp"

class ActivateObject : public hs::Component {
  public:
    static constexpr float kGrabDelay = 3.0f;

    void Start() override;
    void InvokeGrab();
};
