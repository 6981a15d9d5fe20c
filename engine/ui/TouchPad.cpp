#include "engine/ui/TouchPad.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

void TouchPad::OnDrag(glm::vec2 screenDelta) {
    if (!isTouched_) return;
    auto node = RectTransform::NodeOf(*gameObject());
    if (!node) return;
    frameDelta_ += node->ToLocal(screenDelta) - node->ToLocal(glm::vec2(0.0f));
}

}  // namespace hs
