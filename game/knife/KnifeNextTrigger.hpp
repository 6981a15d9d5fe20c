#pragma once
// Sits on the controller's `next` object: shown when a stage is won, it runs the controller's Next (the
// fade into the next stage) once.
#include "engine/core/Component.hpp"

class KnifeNextTrigger : public hs::Component {
  public:
    void OnEnable() override;
};
