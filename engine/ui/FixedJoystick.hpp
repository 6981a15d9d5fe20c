#pragma once
// An on-screen stick fixed in place: a press inside its rectangle takes hold of it, and while held the
// offset of the pointer from the centre, divided by the radius (half the shorter side) and kept within the
// unit circle, is its value; the handle follows at that offset times handleRange. Release returns it to
// zero. When no pointer holds it, the input's device move stands in: the driver's joystick, the move keys,
// the gamepad's left stick. Values below deadZone read as 0. While enabled it is one of the input's
// on-screen controls, so the input's Move follows it while a pointer holds it.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class FixedJoystick : public Component, public ScreenControl {
  public:
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;

    float Horizontal() const { return Direction().x; }  // -1 left .. 1 right
    float Vertical() const { return Direction().y; }    // -1 down .. 1 up
    glm::vec2 Direction() const;
    bool isHeld() const { return isHeld_; }

    // From the event system, in window pixels.
    void OnPointerDown(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    void OnPointerUp();
    // Puts the handle where the value says.
    void SyncHandle();

    std::optional<glm::vec2> PointerMove() const override;

    void OnEnable() override { Input::Get().AddScreenControl(this); }
    void OnDisable() override;

  private:
    bool isHeld_ = false;
    glm::vec2 pointerValue_{0.0f};
};

}  // namespace hs
