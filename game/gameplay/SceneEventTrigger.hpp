#pragma once
// A volume tagged "eventTrigger" that fires its bound steps once, the first time the player walks into it.
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"

class SceneEventTrigger : public hs::Component {
  public:
    hs::EventList sceneEvent;

    void InvokeEvent();
    bool hasFired() const { return hasFired_; }

  private:
    bool hasFired_ = false;
};
