/*
 * Turns a camera's fields and transform into the viewport and matrices the renderer uses, and
 * converts points between world, screen and viewport space. Data() is rebuilt from the current
 * values on each call, so changes to the fields or the screen size take effect at once. World
 * conversions hand that data to the free functions of CameraMath, while viewport conversions go by
 * way of screen pixels. Enabling and disabling keeps the render system's list current, which
 * main() searches.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSystem.hpp"

namespace hs {

namespace {

Viewport PixelRectFor(const glm::vec4& rect, glm::ivec2 screen) {
    // Clamped to the screen, as a viewport partly outside it draws only its visible part.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edge is clamped, not the width: x -0.25 with width 0.5 covers 0 to 0.25 of the
    // screen.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    const auto w = static_cast<float>(screen.x);
    const auto h = static_cast<float>(screen.y);
    Viewport vp;
    vp.x = static_cast<int>(std::lround(x0 * w));
    vp.y = static_cast<int>(std::lround(y0 * h));
    // Edges are rounded and the width is their difference, so neighbours meet without a gap:
    // thirds of 1000 pixels have edges 333 and 667 and widths 333, 334, 333. The minimum of 1
    // keeps later divisions by the size valid.
    vp.width = std::max(1, static_cast<int>(std::lround(x1 * w)) - vp.x);
    vp.height = std::max(1, static_cast<int>(std::lround(y1 * h)) - vp.y);
    return vp;
}

}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : allCameras()) {
        // Registered cameras are enabled and active; the tag may change at any time, so it is read now.
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        // The first camera is only remembered, as a tagged one may still follow in the list.
        if (!first) first = camera;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    if (RenderSystem* system = RenderSystem::Current()) return system->cameras();
    // Without a render system (a runtime with no renderer at all) nobody keeps the list; the tag index
    // still knows the tagged cameras.
    std::vector<Camera*> cameras;
    for (GameObject* o : Runtime::Get().FindAllWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            // The tag index finds objects, not components, so disabled cameras on them are left
            // out here.
            if (c->enabled()) cameras.push_back(c);
        }
    }
    return cameras;
}

Viewport Camera::pixelRect() const {
    return PixelRectFor(rect, RenderSystem::ScreenSize());
}

float Camera::aspect() const {
    const Viewport vp = pixelRect();
    return static_cast<float>(vp.width) / static_cast<float>(vp.height);
}

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are simply not drawn.
    if (layer < 0 || layer > 31) return false;
    // A mask of 5 (binary 101) draws layers 0 and 2; the default -1 has every bit set and draws
    // all 32.
    return (static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u;
}

CameraData Camera::Data() const {
    return DataFor(RenderSystem::ScreenSize());
}

CameraData Camera::DataFor(glm::ivec2 screenPixels) const {
    CameraData data;
    data.viewport = PixelRectFor(rect, glm::max(screenPixels, glm::ivec2(1)));
    const float aspectRatio =
        static_cast<float>(data.viewport.width) / static_cast<float>(data.viewport.height);
    // A perspective projection needs a near plane above zero and a far plane beyond it, or its
    // matrix divides by zero. Near 0 and far 0 become 0.0001 and 0.0011.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    data.projection = isOrthographic
                          ? OrthographicProjection(orthographicSize, aspectRatio, nearPlane, farPlane)
                          : PerspectiveProjection(fieldOfView, aspectRatio, nearPlane, farPlane);
    const Transform& t = transform();
    // The mirror stands on the left, so it acts after the move into camera space: a point 5 units
    // ahead has z 5 there and -5 once mirrored.
    data.view =
        glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * ViewFromPose(t.position(), t.rotation());
    data.clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    return data;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    // The hs:: is needed because the member of the same name hides the free function.
    return hs::WorldToScreenPoint(Data(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return hs::ScreenToWorldPoint(Data(), screen);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return hs::ScreenPointToRay(Data(), screen);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Viewport vp = pixelRect();
    // With a viewport at x 640 and 640 wide, 0.5 gives pixel 960. z is a distance, not a fraction,
    // so it passes unscaled.
    return {static_cast<float>(vp.x) + viewport.x * static_cast<float>(vp.width),
            static_cast<float>(vp.y) + viewport.y * static_cast<float>(vp.height), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Viewport vp = pixelRect();
    return {(screen.x - static_cast<float>(vp.x)) / static_cast<float>(vp.width),
            (screen.y - static_cast<float>(vp.y)) / static_cast<float>(vp.height), screen.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // The 0 only fills the z that the conversion takes; the ray uses x and y alone.
    return ScreenPointToRay(glm::vec2(ViewportToScreenPoint(glm::vec3(viewport, 0.0f))));
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void Camera::OnDisable() {
    // Without this, main() and allCameras() could still return a camera that is disabled.
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

}  // namespace hs
