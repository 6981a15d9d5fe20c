#pragma once
// The root of an interface: everything below it is laid out in its units and drawn into the frame's
// interface layer. Canvases draw in order of sortingOrder (higher on top), then in hierarchy order; inside
// one canvas later objects draw on top of earlier ones. A canvas below another canvas is part of the outer
// one. Screen-space camera mode keeps its camera and plane distance for code that reads them; the picture
// is the same as an overlay's, drawn on top of the 3D view. World-space canvases are not drawn.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class GameObject;

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> worldCamera;  // screen-space camera mode: the camera object; may be empty
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    // Window pixels per canvas unit for a screen of `screenSize` pixels (the CanvasScaler on this object,
    // else 1).
    float ScaleFactor(glm::vec2 screenSize) const;
    // The canvas's own placement: the whole screen.
    UiNode RootNode(glm::vec2 screenSize) const;
    bool isDrawn() const { return renderMode != RenderMode::WorldSpace; }
};

}  // namespace hs
