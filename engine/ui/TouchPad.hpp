#pragma once
// An area of the screen that turns drags into a look delta: while a press that began inside it moves, the
// movement of this frame (canvas units, x right, y up, times sensitivity) is its value; it reads 0 on
// frames without movement. The driver's per-frame look and the gamepad's right stick add to it.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hs {

class TouchPad : public Component {
  public:
    float sensitivity = 1.0f;

    glm::vec2 Delta() const { return frameDelta_ * sensitivity; }
    float Horizontal() const { return Delta().x; }
    float Vertical() const { return Delta().y; }
    bool isTouched() const { return isTouched_; }

    // From the interface system at the start of each frame's input: the delta restarts from `extra`.
    void BeginFrame(glm::vec2 extra) { frameDelta_ = extra; }
    // From the event system.
    void OnPointerDown() { isTouched_ = true; }
    void OnDrag(glm::vec2 screenDelta);
    void OnPointerUp() { isTouched_ = false; }

    void OnDisable() override {
        isTouched_ = false;
        frameDelta_ = glm::vec2(0.0f);
    }

  private:
    bool isTouched_ = false;
    glm::vec2 frameDelta_{0.0f};
};

}  // namespace hs
