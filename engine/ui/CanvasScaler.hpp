#pragma once
// How big a canvas unit is on the screen. Scale-with-screen-size keeps a layout made for a reference
// resolution in proportion on any screen: the factor blends the width ratio and the height ratio
// geometrically by matchWidthOrHeight (0: follow the width, 1: follow the height), so a 1920x1080 layout
// fills 1280x720 and 1920x1080 alike and follows window resizes. Constant pixel size uses scaleFactor.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hs {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0..1
    float scaleFactor = 1.0f;         // constant pixel size only; > 0

    float ScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace hs
