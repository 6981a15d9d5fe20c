#pragma once
// A start-up scene component that can stand at the front of the scene order in place of the boot flow:
// when created it starts analytics and loads the saved state, on its first frame it reports the game's
// start and shows "Loading"; scene events then call Switch (the main menu) or LoadMainCutScene (the
// story). Its fields are scene data that its steps do not read.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"

class SceneSwitch_Corvane : public hs::Component {
  public:
    int32_t TimeDelay = 0;
    std::string SceneName;
    std::string abTestingVariantId;

    void Awake() override;
    void Start() override;
    void Switch();
    void LoadMainCutScene();
};
