/*
 * Turns a held pointer into a stick vector, with the device move as the fallback. Press and drag
 * store the pointer's offset, and Direction applies the unit-length limit and dead zone, so the
 * value given to the input and the drawn handle agree.
 */
#include "engine/ui/FixedJoystick.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace hs {

glm::vec2 FixedJoystick::Direction() const {
    glm::vec2 v = isHeld_ ? pointerValue_ : glm::vec2(0.0f);
    if (!isHeld_) {
        if (const Input* input = Input::Find()) v = input->DeviceMove();
    }
    float len = glm::length(v);
    // Dividing only above 1 keeps weaker pushes as they are and never divides by zero; (1, 1)
    // becomes about (0.71, 0.71).
    if (len > 1.0f) v /= len;
    if (len < deadZone) return glm::vec2(0.0f);
    return v;
}

std::optional<glm::vec2> FixedJoystick::PointerMove() const {
    // An empty result means no pointer holds the stick, whereas a held stick inside the dead zone
    // still returns zero.
    if (!isHeld_) return std::nullopt;
    return Direction();
}

void FixedJoystick::OnDisable() {
    OnPointerUp();
    if (Input* input = Input::Find()) input->RemoveScreenControl(this);
}

void FixedJoystick::OnPointerDown(glm::vec2 screen) {
    isHeld_ = true;
    OnDrag(screen);
}

void FixedJoystick::OnDrag(glm::vec2 screen) {
    if (!isHeld_) return;
    auto node = RectTransform::NodeOf(*gameObject());
    if (!node) return;
    float radius = 0.5f * std::min(node->rect.width, node->rect.height);
    if (radius <= 0.0f) return;
    glm::vec2 v = (node->ToLocal(screen) - node->rect.center()) / radius;
    float len = glm::length(v);
    pointerValue_ = len > 1.0f ? v / len : v;
}

void FixedJoystick::OnPointerUp() {
    isHeld_ = false;
    pointerValue_ = glm::vec2(0.0f);
}

void FixedJoystick::SyncHandle() {
    RectTransform* h = handle.Get();
    if (!h) return;
    auto node = RectTransform::NodeOf(*gameObject());
    if (!node) return;
    float radius = 0.5f * std::min(node->rect.width, node->rect.height);
    h->anchoredPosition = Direction() * radius * handleRange;
}

}  // namespace hs
