#pragma once
// The root of an interface: everything below it is laid out in its units and drawn into the frame's
// interface layer. Canvases draw in order of sortingOrder (higher on top), then in hierarchy order; inside
// one canvas later objects draw on top of earlier ones. A canvas below another canvas is part of the outer
// one. World-space canvases are not drawn.
//
// Screen-space camera mode: the canvas covers its camera's viewport (the camera's rect on the screen) and
// stands planeDistance in front of it, so a point of the canvas has a world position (PlanePoint), where
// effects that fly over the interface are placed. Its picture is drawn on top of the 3D view. Without a
// camera (none set, or its object gone or without an enabled camera) it is drawn as an overlay.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class Camera;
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
    // The canvas's own placement: the whole screen, or its camera's viewport in camera mode.
    UiNode RootNode(glm::vec2 screenSize) const;
    // The camera a camera-mode canvas renders for, or null (then it is laid out as an overlay).
    Camera* RenderCamera() const;
    // Screen-space camera mode with `camera` at `distance`; a null camera means the main camera.
    void SetCameraMode(GameObject* camera, float distance);
    // The world point of a window pixel (top-left origin) on the canvas's plane; without a camera the
    // pixel itself at z 0.
    glm::vec3 PlanePoint(glm::vec2 screenPixel, glm::vec2 screenSize) const;
    bool isDrawn() const { return renderMode != RenderMode::WorldSpace; }

    // The interface system keeps the enabled canvases, so laying them out walks no scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hs
