/*
 * Holds the stateless matrix maths behind the camera: projections, views, frustum planes and the
 * conversions between world and screen. A world point goes through view, projection, the division
 * by w and the viewport. The way back inverts the projection to find the line of sight through a
 * pixel, then picks a depth on it or makes it a ray. Camera space looks along -z, so distances in
 * front change sign on entry and exit.
 */
#include "engine/render/CameraMath.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace hs {

namespace {

// Screen pixels to normalised device x, y.
glm::vec2 ScreenToNdc(const Viewport& vp, const glm::vec2& screen) {
    const float w = vp.width > 0 ? static_cast<float>(vp.width) : 1.0f;
    const float h = vp.height > 0 ? static_cast<float>(vp.height) : 1.0f;
    // For a viewport at x 640 and 640 wide, pixel 640 gives -1, 960 gives 0 and 1280 gives 1.
    return {(screen.x - static_cast<float>(vp.x)) / w * 2.0f - 1.0f,
            (screen.y - static_cast<float>(vp.y)) / h * 2.0f - 1.0f};
}

// The two ends (in camera space) of the line of sight through a normalised device point.
void UnprojectLine(const CameraData& camera, const glm::vec2& ndc, glm::vec3& nearPoint,
                   glm::vec3& farPoint) {
    const glm::mat4 inverse = glm::inverse(camera.projection);
    // Device depth -1 lies on the near plane and 1 on the far plane, the same range FrustumOf
    // builds its planes for.
    const glm::vec4 n = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 f = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // Dividing by w undoes the perspective; for an orthographic projection w is 1 and changes
    // nothing.
    nearPoint = glm::vec3(n) / n.w;
    farPoint = glm::vec3(f) / f.w;
}

}  // namespace

glm::vec3 WorldToScreenPoint(const CameraData& camera, const glm::vec3& world) {
    const glm::vec4 eye = camera.view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = camera.projection * eye;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const Viewport& vp = camera.viewport;
    return {static_cast<float>(vp.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(vp.width),
            static_cast<float>(vp.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(vp.height), -eye.z};
}

glm::vec3 ScreenToWorldPoint(const CameraData& camera, const glm::vec3& screen) {
    glm::vec3 nearPoint, farPoint;
    UnprojectLine(camera, ScreenToNdc(camera.viewport, glm::vec2(screen)), nearPoint, farPoint);
    // Camera-space depth runs along -z; pick the point of the line at the requested depth.
    const float span = farPoint.z - nearPoint.z;
    // With planes at 1 and 101 and a depth of 51, span is -100 and t is (-51 + 1) / -100 = 0.5. t
    // is not clamped, so depths outside the planes are extrapolated along the line.
    const float t = span != 0.0f ? (-screen.z - nearPoint.z) / span : 0.0f;
    const glm::vec3 eye = nearPoint + (farPoint - nearPoint) * t;
    return glm::vec3(glm::inverse(camera.view) * glm::vec4(eye, 1.0f));
}

Ray ScreenPointToRay(const CameraData& camera, const glm::vec2& screen) {
    glm::vec3 nearPoint, farPoint;
    UnprojectLine(camera, ScreenToNdc(camera.viewport, screen), nearPoint, farPoint);
    const glm::mat4 toWorld = glm::inverse(camera.view);
    const glm::vec3 a = glm::vec3(toWorld * glm::vec4(nearPoint, 1.0f));
    const glm::vec3 b = glm::vec3(toWorld * glm::vec4(farPoint, 1.0f));
    // The ray starts on the near plane rather than at the camera, which also suits orthographic
    // views, where the lines of sight are parallel.
    return {a, glm::normalize(b - a)};
}

glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::mat4 ViewFromPose(const glm::vec3& position, const glm::quat& rotation) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The pose takes camera space to the world, rotating before moving; a view goes the other way,
    // hence the inverse.
    return glm::inverse(pose);
}

glm::vec3 CameraPosition(const CameraData& camera) {
    // The last column is where camera space's origin lands in the world; mirroring z leaves that
    // origin in place, so this holds for mirrored views too.
    return glm::vec3(glm::inverse(camera.view)[3]);
}

Frustum FrustumOf(const glm::mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann); glm stores columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // A clip point is inside when x + w >= 0 and w - x >= 0, and likewise for y and z, so each sum
    // or difference is a plane facing inwards. The planes are not normalised: only the sign of a
    // distance is meaningful.
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    return f;
}

bool Frustum::Intersects(const Bounds& world) const {
    if (world.IsEmpty()) return false;
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 corner(p.x >= 0.0f ? world.max.x : world.min.x, p.y >= 0.0f ? world.max.y : world.min.y,
                               p.z >= 0.0f ? world.max.z : world.min.z);
        // If even this corner is behind the plane, the whole box is. A box outside near a frustum
        // corner can still pass all six tests, so true means "may be visible".
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace hs
