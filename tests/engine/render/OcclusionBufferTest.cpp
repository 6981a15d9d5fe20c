// The occlusion picture hides only what lies wholly behind solid boxes: a table of boxes around one wall,
// seen through a plain and a mirroring view (whose faces wind the other way).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.hpp"
#include "engine/render/OcclusionBuffer.hpp"

namespace hs {
namespace {

Bounds Box(glm::vec3 centre, glm::vec3 size) {
    Bounds b;
    b.Add(centre - size * 0.5f);
    b.Add(centre + size * 0.5f);
    return b;
}

glm::mat4 Placed(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

struct View {
    const char* name;
    bool isMirrored;
};

class OcclusionBufferTest : public ::testing::TestWithParam<View> {
  protected:
    // The eye at the origin looking along -z, 16:9, 60 degrees high.
    void Start() {
        const glm::mat4 projection = PerspectiveProjection(60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
        glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
        if (GetParam().isMirrored) view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * view;
        const float handedness = glm::determinant(glm::mat3(projection)) * glm::determinant(glm::mat3(view));
        buffer.Begin(projection * view, handedness, 320, 180);
    }
    OcclusionBuffer buffer;
};

TEST_P(OcclusionBufferTest, AWallHidesOnlyWhatLiesWhollyBehindIt) {
    Start();
    // A wall 4 m wide, 3 m high and 1 m thick, its near face 5 m ahead.
    buffer.AddBox(Placed({0, 0, -5.5f}, {4, 3, 1}));
    struct Case {
        const char* what;
        Bounds box;
        bool isVisible;
    };
    const Case cases[] = {
        {"a crate behind the middle of the wall", Box({0, 0, -8}, glm::vec3(0.5f)), false},
        {"a crate inside the wall, behind its near face", Box({0, 0, -5.5f}, glm::vec3(0.2f)), false},
        {"a crate in front of the wall", Box({0, 0, -3}, glm::vec3(0.5f)), true},
        {"a crate against the wall's near face", Box({0, 0, -4.75f}, glm::vec3(0.5f)), true},
        {"a crate behind the wall but beside it", Box({4.5f, 0, -8}, glm::vec3(0.5f)), true},
        {"a tall post behind the wall, its top above it", Box({0, 1.5f, -8}, {0.3f, 4.0f, 0.3f}), true},
        // Its right edge shows past the wall's by half a pixel of the picture (two of a 1280 window).
        {"a crate just past the wall's edge", Box({2.875f, 0, -8}, glm::vec3(0.5f)), true},
        {"a crate just inside the wall's edge", Box({2.6f, 0, -8}, glm::vec3(0.5f)), false},
        {"a box reaching behind the camera", Box({0, 0, -3}, {1, 1, 10}), true},
        {"a crate off to the side, out of view", Box({40, 0, -5}, glm::vec3(0.5f)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(buffer.IsVisible(c.box), c.isVisible) << c.what;
}

TEST_P(OcclusionBufferTest, BoxesCrossingTheNearPlaneAndMirroredOnesStillOcclude) {
    Start();
    // A wall along the left side of the view, from behind the camera to far ahead, and a mirrored slab
    // (negative scale) standing across the view further on.
    buffer.AddBox(Placed({-1.0f, 0, -10}, {0.2f, 4, 24}));
    buffer.AddBox(Placed({0, 0, -12}, {-30, 8, 0.5f}));
    EXPECT_EQ(buffer.OccluderCount(), 2);
    EXPECT_FALSE(buffer.IsVisible(Box({-3, 0, -4}, glm::vec3(0.5f)))) << "behind the side wall";
    EXPECT_FALSE(buffer.IsVisible(Box({1, 0, -20}, glm::vec3(0.5f)))) << "behind the mirrored slab";
    EXPECT_TRUE(buffer.IsVisible(Box({1, 0, -6}, glm::vec3(0.5f)))) << "in the open before both";
}

TEST_P(OcclusionBufferTest, NothingIsHiddenWithoutOccluders) {
    Start();
    EXPECT_TRUE(buffer.IsVisible(Box({0, 0, -50}, glm::vec3(0.1f))));
    buffer.AddBox(Placed({0, 0, -5}, {4, 3, 1}));
    Start();  // a new frame forgets the last one's boxes
    EXPECT_EQ(buffer.OccluderCount(), 0);
    EXPECT_TRUE(buffer.IsVisible(Box({0, 0, -8}, glm::vec3(0.5f))));
}

INSTANTIATE_TEST_SUITE_P(Views, OcclusionBufferTest,
                         ::testing::Values(View{"Plain", false}, View{"Mirroring", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs
