#pragma once
// A camera as plain data (view and projection matrices, the pixel viewport it draws into, its clear
// colour) and the conversions between world space and screen pixels. Screen points are in drawable pixels
// with the origin at the bottom-left of the screen; a screen point's z is the distance in world units in
// front of the camera along its view axis. Works for perspective and orthographic projections and needs no
// graphics context, so headless code and tests use the same maths as the renderer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Bounds.hpp"

namespace hs {

// A pixel rectangle of the screen, origin bottom-left. A zero width or height means "the whole screen".
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct CameraData {
    glm::mat4 view = glm::mat4(1.0f);        // world to camera (camera looks along its -z)
    glm::mat4 projection = glm::mat4(1.0f);  // camera to clip space, OpenGL depth range -1..1
    Viewport viewport;
    glm::vec4 clearColor = glm::vec4(0.19f, 0.30f, 0.47f, 1.0f);
};

struct Ray {
    glm::vec3 origin = glm::vec3(0.0f);
    glm::vec3 direction = glm::vec3(0.0f, 0.0f, -1.0f);  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// x, y in screen pixels; z = distance in front of the camera (negative behind it).
glm::vec3 WorldToScreenPoint(const CameraData& camera, const glm::vec3& world);
// The inverse: the world point at screen (x, y) that lies `screen.z` in front of the camera.
glm::vec3 ScreenToWorldPoint(const CameraData& camera, const glm::vec3& screen);
// A ray from the near plane through the screen point, pointing away from the camera.
Ray ScreenPointToRay(const CameraData& camera, const glm::vec2& screen);

// Builders for the matrices above. `fovYDegrees` is the full vertical angle; `halfHeight` is the
// orthographic half-height of the view in world units.
glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearPlane, float farPlane);
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane);
// The view matrix of a camera placed at `position` whose rotation turns -z into its viewing direction.
glm::mat4 ViewFromPose(const glm::vec3& position, const glm::quat& rotation);
// The camera's world position, read back from its view matrix.
glm::vec3 CameraPosition(const CameraData& camera);

// The six planes of a view-projection's clip volume (each ax + by + cz + d >= 0 inside), for culling.
struct Frustum {
    glm::vec4 planes[6];
    // False only when the world box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& world) const;
};
Frustum FrustumOf(const glm::mat4& viewProjection);

}  // namespace hs
