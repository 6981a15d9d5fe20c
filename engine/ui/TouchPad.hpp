#pragma once
// An area of the screen that turns drags into a look delta: while a press that began inside it moves, the
// movement of this frame (canvas units, x right, y up, times sensitivity) is its value; it reads 0 on
// frames without movement. The input's other look sources (the driver's per-frame look, the mouse while
// captured, the right stick, the look keys) add to it, so a walker reading only the pad turns with them.
// While enabled it is one of the input's on-screen controls: the input's Look includes its drags.
// With `capturesMouse`, a press of the mouse itself (not a touch, not the driver) in a window captures the
// pointer for mouse look (Escape gives it back); a pad that is disabled, or covered at its centre by
// another element (a popup over the HUD), gives back a capture it took.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/input/Input.hpp"

namespace hs {

class TouchPad : public Component, public ScreenControl {
  public:
    float sensitivity = 1.0f;
    bool capturesMouse = false;

    glm::vec2 Delta() const;
    float Horizontal() const { return Delta().x; }
    float Vertical() const { return Delta().y; }
    bool isTouched() const { return isTouched_; }

    // From the interface system at the start of each frame's input: the drag restarts from zero.
    void BeginFrame() { frameDelta_ = glm::vec2(0.0f); }
    glm::vec2 PointerLook() const override { return frameDelta_ * sensitivity; }
    // From the event system.
    // `isButtonPress`: a button under the pointer took the press too; that click must land, so no capture.
    void OnPointerDown(int pointer = Input::kFirstTouchPointer, bool isButtonPress = false);
    void OnDrag(glm::vec2 screenDelta);
    void OnPointerUp() { isTouched_ = false; }
    bool hasCapture() const;
    void ReleaseCapture();

    void OnEnable() override { Input::Get().AddScreenControl(this); }
    void OnDisable() override;

  private:
    bool isTouched_ = false;
    bool hasCaptured_ = false;
    glm::vec2 frameDelta_{0.0f};
};

}  // namespace hs
