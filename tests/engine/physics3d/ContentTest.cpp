// Colliders in scene data: fields read as designers write them, and bad values refused with the file and
// object path, by the content check too.
#include <cstdio>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/data/Registry.hpp"
#include "tests/engine/physics3d/PhysicsTestKit.hpp"
#include "tests/support/ContentCheckRun.hpp"
#include "tests/support/ContentFolder.hpp"

namespace hs {
namespace {

using namespace hs::testing;

// A component with a layer mask field, as the game's sensing components carry.
struct MaskHolder : Component {
    // Filled from a JSON list of layer names, with one bit set for each name. The name a scene
    // uses must match one in the settings the fixture opens.
    LayerMask mask;
};

class ColliderContentTest : public ::testing::Test {
  protected:
    // The types are registered before any scene is loaded, because a scene names its components
    // and fields by these strings. A layer's place in the list is its number, so Default is 0,
    // Player is 8 and Props is 9, and the empty names hold the places between.
    void SetUp() override {
        RegisterPhysicsTypes();
        Registry::Get().Add<MaskHolder>("MaskHolder").Field("mask", &MaskHolder::mask);
        ASSERT_TRUE(content.Open("physics-content",
                                 R"("layers": ["Default", "", "", "", "", "", "", "", "Player", "Props"])"));
    }
    ContentFolder content;
};

TEST_F(ColliderContentTest, ReadsCollidersIntoTheWorld) {
    auto faults = content.LoadScene(R"([
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20], "isStatic": true}]},
        {"name": "Volume", "layer": "Props", "position": [0, 1, 3], "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]},
        {"name": "Player", "layer": "Player", "position": [0, 1, 0], "components": [{"type": "CharacterBody", "radius": 0.25, "height": 1.6, "stepOffset": 0.3}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider", "isStatic": true, "vertices": [[0, 0, 5], [1, 0, 5], [0, 1, 6]], "triangles": [0, 1, 2]}]},
        {"name": "Sensor", "components": [{"type": "MaskHolder", "mask": ["Default", "Props"]}]}
    ])");
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    PhysicsWorld& w = PhysicsWorld::Get();
    // Box, sphere, character and mesh make four. The character body counts as a collider, while
    // Sensor holds just a mask and adds nothing.
    EXPECT_EQ(w.colliderCount(), 4u);
    auto* body = Runtime::Get().FindByPath("Player")->GetComponent<CharacterBody>();
    EXPECT_FLOAT_EQ(body->stepOffset, 0.3f);
    RayQuery q;
    q.hitTriggers = true;
    // The ray starts at z 1, past the player standing at z 0, and meets the sphere at 3 - 0.5 =
    // 2.5. Volume is a trigger, so without hitTriggers the query would pass through it.
    auto hit = w.Raycast({0, 1, 1}, {0, 0, 1}, q);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "Volume");
    auto* sensor = Runtime::Get().FindByPath("Sensor")->GetComponent<MaskHolder>();
    // Default gives bit 0 and Props gives bit 9, so the mask is 1 + 512 = 513.
    EXPECT_EQ(sensor->mask.value, (1u << 0) | (1u << 9));
}

TEST_F(ColliderContentTest, RefusesImpossibleSizesAndUnknownLayersWithTheirPlace) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // The values sit just outside what is allowed where that matters: direction 3 follows the last
    // axis, index 1 points past a single vertex, and "Prop" is one letter short of a real layer.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "box size must not be negative"},
        {R"({"type": "SphereCollider", "radius": -0.5})", "sphere radius must not be negative"},
        {R"({"type": "CapsuleCollider", "height": -1})", "capsule height must not be negative"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "capsule direction must be 0 (X), 1 (Y) or 2 (Z)"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",
         "mesh triangle index out of range"},
        {R"({"type": "CharacterBody", "slopeLimit": 120})",
         "character slope limit must lie within 0..90 degrees"},
        {R"({"type": "MaskHolder", "mask": ["Default", "Prop"]})", "unknown layer name \"Prop\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The component is placed on a child object, so the fault has to name the whole path from
        // the root and not just the object itself.
        auto faults = content.LoadScene(
            std::string(R"([{"name": "Room", "children": [{"name": "Thing", "components": [)") + c.component +
            "]}]}]");
        ASSERT_FALSE(faults.empty());
        EXPECT_EQ(faults[0].file, "scenes/Main.json");
        EXPECT_EQ(faults[0].objectPath, "Room/Thing");
        EXPECT_NE(faults[0].message.find(c.expected), std::string::npos) << faults[0].Text();
    }
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);  // none of them entered the world
}

TEST(ColliderContentCheck, RefusesANegativeColliderSize) {
    int exitCode = 0;
    // The exit code comes back through the second argument. It starts at 0, so a run that left it
    // untouched would fail the next check.
    std::string out = RunContentCheck(HS_SOURCE_DIR "/tests/fixtures/content-physics-broken", exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(
        out.find(
            "scenes/Boot.json: Room/Wall: component BoxCollider, field size: box size must not be negative"),
        std::string::npos)
        << out;
}

}  // namespace
}  // namespace hs
