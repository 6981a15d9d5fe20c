#pragma once
// Settings for a whole subtree: its alpha multiplies every graphic below; with interactable false no
// element below takes input (and selectables show their disabled look); with blocksRaycasts false the
// pointer passes through the subtree to what lies behind it.
#include "engine/core/Component.hpp"

namespace hs {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace hs
