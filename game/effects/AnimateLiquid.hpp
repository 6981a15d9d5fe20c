#pragma once
// A liquid that fills and changes colour (a cup, a kettle, a bottle), on its own renderer's material
// instance. On its first frame the fill ("_FillAmount") is set to `min`, the liquid at rest.
//
// AnimateMaterial(timer) and AnimateColor(timer) each start a routine that waits kStartDelay seconds of game
// time, then runs for `timer` seconds (which replaces `time`): the fill from `min` to `max`, or the colour
// ("_Colour" and "_TopColor") from `color2` to `color1`. The last frame sets the end value exactly. Several
// may run at once; they stop while game time is stopped and end with the object's activity.
//
// Scene data: time (s), min, max (a larger fill shows less liquid, so `max` is below `min`), color1 (the
// final colour), color2 (the starting colour). A missing renderer leaves it inert.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class MeshRenderer;
}

class AnimateLiquid : public hs::Component {
  public:
    static constexpr float kStartDelay = 2.0f;

    float time = 3.0f;
    float min = 1.28f;
    float max = -0.22f;
    hs::Color color1{0.905f, 0.694f, 0.345f, 1.0f};
    hs::Color color2 = hs::Color::White();
    hs::Color lerpedColor = hs::Color::White();

    void Start() override;

    void AnimateMaterial(float timer);
    void AnimateColor(float timer);

  private:
    hs::Routine Fill(float timer);
    hs::Routine Colour(float timer);
    hs::MeshRenderer* Renderer() const;
};
