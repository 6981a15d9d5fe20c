/*
 * Gathers drags into a look value for one frame and holds the mouse capture a press may take.
 * Drags count only between a press and its release or the pad's disabling. hasCaptured_ marks a
 * capture as this pad's own, so ReleaseCapture leaves others alone.
 */
#include "engine/ui/TouchPad.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

glm::vec2 TouchPad::Delta() const {
    const Input* input = Input::Find();
    return (frameDelta_ + (input ? input->DeviceLook() : glm::vec2(0.0f))) * sensitivity;
}

void TouchPad::OnDisable() {
    isTouched_ = false;
    frameDelta_ = glm::vec2(0.0f);
    if (Input* input = Input::Find()) input->RemoveScreenControl(this);
    ReleaseCapture();
}

bool TouchPad::hasCapture() const {
    const Input* input = Input::Find();
    return hasCaptured_ && input && input->isPointerCaptured();
}

void TouchPad::ReleaseCapture() {
    if (Input* input = Input::Find(); input && hasCaptured_) input->SetPointerCaptured(false);
    hasCaptured_ = false;
}

void TouchPad::OnPointerDown(int pointer, bool isButtonPress) {
    isTouched_ = true;
    if (!capturesMouse || pointer != Input::kMousePointer || isButtonPress) return;
    Input& input = Input::Get();
    input.SetPointerCaptured(true);
    // Reads the state back instead of assuming success, so a refused capture is not recorded as
    // held.
    hasCaptured_ = input.isPointerCaptured();
}

void TouchPad::OnDrag(glm::vec2 screenDelta) {
    if (!isTouched_) return;
    auto node = RectTransform::NodeOf(*gameObject());
    if (!node) return;
    // Subtracting the mapped origin removes the node's translation and leaves only the scaled
    // movement.
    frameDelta_ += node->ToLocal(screenDelta) - node->ToLocal(glm::vec2(0.0f));
}

}  // namespace hs
