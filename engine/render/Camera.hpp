#pragma once
// A camera on a scene object. It looks along its object's forward axis (+z) with the object's up as up,
// as every transform of the scene reads; its view matrix mirrors z into the renderer's eye space, which
// looks along -z (the renderer handles a mirroring view). Position and rotation come from the world
// transform; scale is ignored.
//
// Pixels are drawable pixels of the current screen (RenderSystem::ScreenSize, a fixed 1280 x 720 without
// a render system), origin bottom-left. `rect` places the camera's viewport on the screen as fractions;
// viewport points are 0..1 across that viewport. A screen or viewport point's z is the distance in front
// of the camera along its forward axis.
//
// The main camera is the first active and enabled camera tagged "MainCamera", else the first active and
// enabled camera, "first" in the order they became enabled; none reads as null. The render system keeps
// the list, so finding it walks no scene. A runtime without any render system keeps no list: there the
// cameras are those on active objects tagged "MainCamera", from the runtime's tag index. One camera draws
// a frame: the main one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/CameraMath.hpp"

namespace hs {

class Camera : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    float fieldOfView = 60.0f;  // degrees, full vertical angle (perspective)
    bool isOrthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 rect = {0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    Color backgroundColor = {0.19f, 0.30f, 0.47f, 1.0f};
    float depth = -1.0f;   // kept with the camera's data; only the main camera draws
    int cullingMask = -1;  // layers drawn: bit n set draws objects of layer n

    static Camera* main();
    static std::vector<Camera*> allCameras();  // active and enabled, in the order they were enabled

    // The renderer's description of this camera for the current screen, or for a given screen size.
    CameraData Data() const;
    CameraData DataFor(glm::ivec2 screenPixels) const;
    Viewport pixelRect() const;
    float aspect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    bool DrawsLayer(int layer) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
};

}  // namespace hs
