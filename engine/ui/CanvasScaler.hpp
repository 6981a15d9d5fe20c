#pragma once
// How big a canvas unit is on the screen. Scale-with-screen-size keeps a layout made for a reference
// resolution in proportion on any screen, by one of three screen match modes:
// - MatchWidthOrHeight: the factor blends the width ratio and the height ratio geometrically by
//   matchWidthOrHeight (0: follow the width, 1: follow the height);
// - Expand: the smaller ratio, so the whole reference rectangle always fits and the canvas grows along the
//   screen's longer side (a 1920x1080 layout stays whole at 4:3, 21:9 and in portrait, with room beside or
//   above it for what is anchored to the edges);
// - Shrink: the larger ratio, so the reference rectangle covers the screen and is cut along one side.
// Constant pixel size uses scaleFactor. The factor follows window resizes.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hs {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0..1, MatchWidthOrHeight only
    float scaleFactor = 1.0f;         // constant pixel size only; > 0

    float ScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace hs
