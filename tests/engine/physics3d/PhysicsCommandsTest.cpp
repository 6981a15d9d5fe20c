// The driver's ray and face commands, as a test script sends them.
#include <gtest/gtest.h>

#include "engine/driver/Driver.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/physics3d/PhysicsCommands.hpp"
#include "tests/engine/physics3d/PhysicsTestKit.hpp"

namespace hs {
namespace {

using namespace hs::testing;
using Json = nlohmann::json;

class PhysicsCommandsTest : public ::testing::Test {
  protected:
    // The commands go into the fixture's own driver before a test sends its first line.
    void SetUp() override { PhysicsCommands::RegisterDriverCommands(driver); }
    // Takes one command line as text and parses the reply. A reply that is not JSON throws here
    // and fails the test.
    Json Send(const std::string& line) { return Json::parse(driver.Handle(line)); }
    Driver driver;
};

TEST_F(PhysicsCommandsTest, RayRepliesWithTheHitOrNullAndNamesBadFields) {
    // The near faces lie at 5 - 0.1 = 4.9 for the wall and 2 - 0.1 = 1.9 for the trigger. The
    // plain ray therefore has to pass through the nearer trigger to report the wall.
    Box("Wall", {0, 1, 5}, {4, 2, 0.2f});
    Trigger("Volume", {0, 1, 2}, {4, 2, 0.2f});
    Json hit = Send(R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, 1]})");
    ASSERT_TRUE(hit["ok"]) << hit;
    EXPECT_EQ(hit["hit"]["path"], "Wall");
    EXPECT_NEAR(hit["hit"]["distance"].get<double>(), 4.9, 1e-3);
    EXPECT_EQ(
        Send(R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, 1], "triggers": true})")["hit"]
                                                                                                ["path"],
        "Volume");
    // A length of 3 ends before the wall at 4.9, and the trigger at 1.9 is left out by default. A
    // miss is a null hit, not an error.
    EXPECT_TRUE(
        Send(R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, 1], "maxDistance": 3})")["hit"]
            .is_null());
    EXPECT_TRUE(Send(R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, -1]})")["hit"].is_null());

    struct Case {
        const char* line;
        const char* error;
    };
    // Each line breaks one field, and the error must name it. The viewport case is well formed but
    // fails because this test creates no camera to cast from.
    const Case bad[] = {
        {R"({"cmd": "ray", "origin": [0, 1], "direction": [0, 0, 1]})",
         "\"origin\" must be a list of 3 numbers"},
        {R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, 0]})", "\"direction\" must not be zero"},
        {R"({"cmd": "ray", "origin": [0, 1, 0], "direction": [0, 0, 1], "layers": ["Nope"]})",
         "no layer is named \"Nope\""},
        {R"({"cmd": "ray", "viewport": [0.5, 0.5]})", "there is no main camera"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.line);
        Json reply = Send(c.line);
        EXPECT_FALSE(reply["ok"]);
        // A reply without an error field reads as an empty string, so the check fails with the
        // reply printed instead of throwing.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply;
    }
}

TEST_F(PhysicsCommandsTest, FaceTurnsTheWalkerToTheObject) {
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<CharacterBody>();
    auto* walker = player->AddComponent<FirstPersonWalker>();
    GameObject* door = GameObject::Create("Door");
    door->transform().SetPosition({-3, 3, 0});
    Json reply = Send(R"({"cmd": "face", "path": "Door"})");
    ASSERT_TRUE(reply["ok"]) << reply;
    // The walker stands at the origin and the door at (-3, 3, 0). Yaw 0 looks along +z and grows
    // towards +x, so -x is 270. The door is 3 up and 3 away, which is 45 degrees, and looking up
    // is negative.
    EXPECT_NEAR(reply["yaw"].get<double>(), 270.0, 1e-2);
    EXPECT_NEAR(reply["pitch"].get<double>(), -45.0, 1e-2);
    EXPECT_NEAR(walker->transform().forward().x, -1.0f, 1e-4f);
    // An object with a collider is faced in the middle of its shape: a leaf hangs beside its hinge.
    auto* leaf = door->AddComponent<BoxCollider>();
    leaf->size = {1, 2, 0.1f};
    // The box's centre is offset from the door's origin to (-3, 0, 3) in the world. That is level
    // with the walker and halfway between -x and +z, so yaw becomes 315 and pitch 0. Aiming at the
    // door's origin would still give 270 and -45.
    leaf->center = {0, -3, 3};
    leaf->Refresh();
    reply = Send(R"({"cmd": "face", "path": "Door"})");
    EXPECT_NEAR(reply["yaw"].get<double>(), 315.0, 1e-2);
    EXPECT_NEAR(reply["pitch"].get<double>(), 0.0, 1e-2);
    EXPECT_FALSE(Send(R"({"cmd": "face", "path": "Nowhere"})")["ok"]);
}

}  // namespace
}  // namespace hs
