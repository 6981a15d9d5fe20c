#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace hs {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor(screenSize) : 1.0f;
}

UiNode Canvas::RootNode(glm::vec2 screenSize) const {
    float s = ScaleFactor(screenSize);
    glm::vec2 size = screenSize / s;
    UiNode node;
    node.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Centre of the screen, canvas units to pixels, y flipped (canvas y up, pixels y down).
    node.toScreen = glm::mat3(1.0f);
    node.toScreen[0] = glm::vec3(s, 0, 0);
    node.toScreen[1] = glm::vec3(0, -s, 0);
    node.toScreen[2] = glm::vec3(screenSize * 0.5f, 1);
    return node;
}

}  // namespace hs
