#pragma once
// A second placement of its object for tall screens (a portrait monitor): while the canvas it is drawn on is
// at least minAspect times as tall as wide, the object is placed by these five values instead of its
// RectTransform's (the same meanings) and drawn at `scale` about its pivot, with everything below it. So a
// row of cards laid out for a wide screen becomes a column of larger ones. On any other canvas it does
// nothing. The values replace the RectTransform's whole; a disabled one is ignored.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hs {

class PortraitRect : public Component {
  public:
    float minAspect = 1.6f;  // canvas height / width from which it applies; > 0
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    float scale = 1.0f;  // > 0
};

}  // namespace hs
