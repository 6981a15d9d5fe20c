#pragma once
// Chooses which of two reward games a popup offers after a level (while GameManager.isGameplay holds;
// outside a level it offers neither): game1 always on a tutorial level, otherwise game1 or game2 with equal
// chance (the shared random generator's Range(0, 2); 0 picks game1). Becoming inactive
// hides both; so does Close (bound to a game's last step, when the popup moves on).
//
// Scene data: game1, game2 (either may be empty).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class PickRewardGame : public hs::Component {
  public:
    hs::Ref<hs::GameObject> game1;
    hs::Ref<hs::GameObject> game2;

    void OnEnable() override;
    void OnDisable() override;
    void Close();
};
