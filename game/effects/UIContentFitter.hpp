#pragma once
// Keeps its own interface rectangle as large as another's plus an offset (a frame round a text that
// grows): every frame its width and height become those of `targetTransform` plus `offset`, canvas units.
//
// Scene data: targetTransform (may be empty: nothing happens), offset. Needs a RectTransform of its own.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class RectTransform;
}

class UIContentFitter : public hs::Component {
  public:
    hs::Ref<hs::RectTransform> targetTransform;
    glm::vec2 offset{0.0f};

    void Update() override;
};
