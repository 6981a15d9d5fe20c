#pragma once
// Decides, each time it becomes active, whether a promotion panel shows on this level (L = the 1-based level
// number, Variables::selectedLevel + 1): disabled cross-promotion hides it; else showEveryTime shows it;
// else showAfterSpecificLevels shows it exactly when L > levelToShowAfter; else showOnceAfterCertainLevels
// shows it exactly when L is a multiple of noToShowAfter (below 1: never); else the panel is left as it is.
// Nothing happens without useThisScript.
//
// Scene data: useThisScript, showEveryTime, showAfterSpecificLevels, levelToShowAfter,
// showOnceAfterCertainLevels, noToShowAfter, crossPromotion (the panel object).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class CPEnable : public hs::Component {
  public:
    bool useThisScript = false;
    bool showEveryTime = false;
    bool showAfterSpecificLevels = false;
    int levelToShowAfter = 0;
    bool showOnceAfterCertainLevels = false;
    int noToShowAfter = 1;
    hs::Ref<hs::GameObject> crossPromotion;

    void OnEnable() override;
};
