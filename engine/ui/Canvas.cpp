/*
 * Places a canvas on the screen and, in camera mode, in the world. RootNode and PlanePoint both
 * ask RenderCamera first, so losing the camera switches them together to overlay behaviour.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiSystem.hpp"

namespace hs {

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    const auto* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    return scaler && scaler->enabled() ? scaler->ScaleFactor(screenSize) : 1.0f;
}

Camera* Canvas::RenderCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    GameObject* o = worldCamera.Get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    Camera* camera = o->GetComponent<Camera>();
    return camera && camera->enabled() ? camera : nullptr;
}

void Canvas::SetCameraMode(GameObject* camera, float distance) {
    if (!camera) {
        // With no main camera either, worldCamera ends up empty and RenderCamera returns null.
        Camera* main = Camera::main();
        camera = main ? main->gameObject() : nullptr;
    }
    renderMode = RenderMode::ScreenSpaceCamera;
    worldCamera = camera;
    planeDistance = distance;
}

glm::vec3 Canvas::PlanePoint(glm::vec2 screenPixel, glm::vec2 screenSize) const {
    const Camera* camera = RenderCamera();
    if (!camera) return glm::vec3(screenPixel, 0.0f);
    // The camera counts pixels from the bottom of its own screen.
    glm::vec2 fraction = screenPixel / screenSize;
    // Dividing the viewport's pixels by its share of the screen gives the camera's full screen:
    // 960 pixels at a share of 0.5 make 1920. On a 1920x1080 screen, window pixel (480, 270)
    // becomes (480, 810) after the flip.
    glm::vec2 cameraScreen = glm::vec2(camera->pixelRect().width, camera->pixelRect().height) /
                             glm::vec2(camera->rect.z, camera->rect.w);
    glm::vec3 p(fraction.x * cameraScreen.x, (1.0f - fraction.y) * cameraScreen.y, planeDistance);
    return camera->ScreenToWorldPoint(p);
}

UiNode Canvas::RootNode(glm::vec2 screenSize) const {
    // Camera mode covers the camera's viewport: its rect is in fractions of the screen, from the bottom.
    glm::vec2 origin(0.0f), area = screenSize;
    if (const Camera* camera = RenderCamera()) {
        glm::vec4 r = glm::clamp(camera->rect, glm::vec4(0.0f), glm::vec4(1.0f));
        area = glm::vec2(r.z, r.w) * screenSize;
        // The rect counts from the bottom and pixels from the top: the lower half (y 0, height
        // 0.5) of 1080 pixels starts at 540.
        origin = glm::vec2(r.x * screenSize.x, (1.0f - r.y - r.w) * screenSize.y);
        // An empty viewport falls back to the whole screen.
        if (area.x <= 0.0f || area.y <= 0.0f) {
            origin = glm::vec2(0.0f);
            area = screenSize;
        }
    }
    float s = ScaleFactor(area);
    glm::vec2 size = area / s;
    UiNode node;
    node.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    node.canvasAspect = size.x > 0.0f ? size.y / size.x : 0.0f;
    // Centre of the screen, canvas units to pixels, y flipped (canvas y up, pixels y down).
    node.toScreen = glm::mat3(1.0f);
    node.toScreen[0] = glm::vec3(s, 0, 0);
    node.toScreen[1] = glm::vec3(0, -s, 0);
    // At scale 1 on 1920x1080, canvas point (-960, 540) lands on pixel (0, 0).
    node.toScreen[2] = glm::vec3(origin + area * 0.5f, 1);
    return node;
}

}  // namespace hs
