#pragma once
// A one-shot fade-in of its renderer's "_Color": with `isTransparencyAnimation` set, from its first frame the
// colour runs from `color1` (clear) to `color2` (opaque) over `timer` seconds of game time; the last frame
// sets `color2` exactly and the component then rests.
//
// Scene data: isTransparencyAnimation, timer (s), color1, color2. The renderer should draw transparent for
// the fade to show; without a renderer it does nothing.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

class AnimateColorTransparency : public hs::Component {
  public:
    bool isTransparencyAnimation = false;
    float timer = 5.0f;
    hs::Color color1{1.0f, 1.0f, 1.0f, 0.0f};
    hs::Color color2{1.0f, 1.0f, 1.0f, 1.0f};

    void Start() override;
    void Update() override;

  private:
    float t_ = 0.0f;
    bool isDone_ = false;
};
