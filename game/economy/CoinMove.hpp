#pragma once
// One flying cash icon. SetCoinsMove(start, target) fires OnStart and, one frame later, flies the icon for
// 1.0 s of game time from `start` (window pixels) to the target's current centre, swinging sideways by
// 600 × animationCurve(progress) × directionFactor canvas units. After the frame in which the flight time
// has passed it fires OnComplete, plays the register sound and destroys its object. Becoming inactive
// deactivates its own object (the flight stops with it).
//
// Scene data: animationCurve, directionFactor (sign and scale of the swing), rectTransform (may be empty:
// this object's own), targetRectTransform (set by SetCoinsMove), OnStart, OnComplete.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/economy/FlightCurve.hpp"

namespace hs {
class RectTransform;
}

class CoinMove : public hs::Component {
  public:
    static constexpr float kFlightTime = 1.0f;  // s of game time
    static constexpr float kSwing = 600.0f;     // canvas units at curve value 1

    FlightCurve animationCurve;
    int directionFactor = 1;
    hs::Ref<hs::RectTransform> rectTransform;
    hs::Ref<hs::RectTransform> targetRectTransform;
    glm::vec3 start{0.0f};
    hs::EventList OnStart;
    hs::EventList OnComplete;

    void OnDisable() override;

    void SetCoinsMove(glm::vec3 start1, hs::RectTransform* target1);
    bool isFlying() const { return !flight_.IsEmpty(); }

  private:
    hs::Routine Flight();

    hs::RoutineHandle flight_;
};
