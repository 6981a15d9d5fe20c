#pragma once
// An endless colour pulse of its renderer's "_Color" (a highlight on something to use): every frame the
// colour runs from `color2` to `color1` by the ping-pong of the game time, rising over
// `animateSpeed` seconds and falling back over as many. Channel values above 1 go to the shader as they are.
//
// Scene data: animateSpeed (s, half a period), color1, color2. Acts on every material slot of the renderer
// on its own object, made its own instance on the first frame; without a renderer it does nothing.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

class AnimateMaterial : public hs::Component {
  public:
    float animateSpeed = 1.0f;
    hs::Color color1{0.0f, 255.0f, 0.0f, 0.7f};
    hs::Color color2{255.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;
};
