/*
 * Checks the conversions between world and screen positions with one perspective and one
 * orthographic camera. Expected values are worked out by hand where the geometry is simple;
 * elsewhere a point goes through one conversion and back through its opposite.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.hpp"

namespace hs {
namespace {

CameraData PerspectiveCamera() {
    CameraData camera;
    camera.viewport = {0, 0, 800, 600};
    camera.projection = PerspectiveProjection(60.0f, 800.0f / 600.0f, 0.3f, 1000.0f);
    camera.view = glm::lookAt(glm::vec3(2, 3, 10), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
    return camera;
}

CameraData OrthographicCamera() {
    CameraData camera;
    // An offset viewport, so conversions must honour its origin.
    camera.viewport = {100, 50, 400, 800};
    // The view reaches 5 units up and down, and 2.5 to each side because the width is half the
    // height (400 by 800).
    camera.projection = OrthographicProjection(5.0f, 0.5f, 0.1f, 100.0f);
    // GLM's quaternion constructor takes w first, so this is no rotation.
    camera.view = ViewFromPose(glm::vec3(1, 2, 10), glm::quat(1, 0, 0, 0));
    return camera;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraMath, WorldToScreenPutsTheLookedAtPointInTheViewportCentreAtItsDistance) {
    const CameraData camera = PerspectiveCamera();
    const glm::vec3 screen = WorldToScreenPoint(camera, glm::vec3(0, 1, 0));
    // The offset from the camera to the target is (2, 2, 10), about 10.39 long. The target lies on
    // the view axis, so its depth equals that distance.
    ExpectNear(screen, glm::vec3(400, 300, glm::length(glm::vec3(2, 2, 10))), 1e-3f);
}

TEST(CameraMath, ScreenPointsGrowRightAndUpFromTheBottomLeft) {
    const CameraData camera = OrthographicCamera();
    // The camera looks along -z from (1, 2, 10): world +x is screen right, world +y is screen up.
    const glm::vec3 centre = WorldToScreenPoint(camera, glm::vec3(1, 2, 0));
    // The viewport's origin plus half its size: 100 + 200 and 50 + 400. The depth is the 10 units
    // from the camera.
    ExpectNear(centre, glm::vec3(300, 450, 10), 1e-3f);
    // Half the visible width and height away from the centre, which is the viewport's lower left
    // corner.
    const glm::vec3 corner = WorldToScreenPoint(camera, glm::vec3(1 - 2.5f, 2 - 5.0f, 0));
    ExpectNear(corner, glm::vec3(100, 50, 10), 1e-3f);
}

TEST(CameraMath, ScreenToWorldInvertsWorldToScreenForBothProjections) {
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 6, -20}, {0.25f, 1, 8}};
    for (const CameraData& camera : {PerspectiveCamera(), OrthographicCamera()}) {
        for (const glm::vec3& world : points) {
            // The z of the screen point carries the depth, without which the way back could not
            // tell points on one ray apart.
            const glm::vec3 screen = WorldToScreenPoint(camera, world);
            ExpectNear(ScreenToWorldPoint(camera, screen), world, 2e-3f);
        }
    }
}

TEST(CameraMath, PointsBehindThePerspectiveCameraHaveNegativeDepth) {
    const CameraData camera = PerspectiveCamera();
    // The point lies as far behind the camera as the looked-at point lies in front of it.
    EXPECT_LT(WorldToScreenPoint(camera, glm::vec3(4, 5, 20)).z, 0.0f);
}

TEST(CameraMath, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughTheScreenPoint) {
    for (const CameraData& camera : {PerspectiveCamera(), OrthographicCamera()}) {
        // Lies inside both viewports, although they differ in origin and size.
        const glm::vec2 pixel(320, 410);
        const Ray ray = ScreenPointToRay(camera, pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 start = WorldToScreenPoint(camera, ray.origin);
        EXPECT_NEAR(start.x, pixel.x, 1e-2f);
        EXPECT_NEAR(start.y, pixel.y, 1e-2f);
        // A second point on the ray must land on the same pixel but deeper, which fixes the
        // direction as well as the start.
        const glm::vec3 further = WorldToScreenPoint(camera, ray.GetPoint(25.0f));
        EXPECT_NEAR(further.x, pixel.x, 1e-2f);
        EXPECT_NEAR(further.y, pixel.y, 1e-2f);
        EXPECT_GT(further.z, start.z);
    }
}

TEST(CameraMath, ViewFromPoseRoundTripsThePosition) {
    CameraData camera;
    // With a real rotation the position cannot simply be read from the view matrix's last column;
    // the turn has to be undone first.
    const glm::quat turn = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(0.2f, 1, 0)));
    camera.view = ViewFromPose(glm::vec3(-3, 1.5f, 7), turn);
    ExpectNear(CameraPosition(camera), glm::vec3(-3, 1.5f, 7), 1e-4f);
}

}  // namespace
}  // namespace hs
