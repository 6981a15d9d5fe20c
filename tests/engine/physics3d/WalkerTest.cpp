// The first-person walker in the frame loop: input sources, walls, turning, head bob and footsteps, and a
// walk that repeats exactly under the fixed clock.
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "tests/engine/physics3d/PhysicsTestKit.hpp"

namespace hs {
namespace {

using namespace hs::testing;

// A room 20 m square with a 0.3 m step filling its last 4 m to the north, and a walker standing in it.
FirstPersonWalker* BuildRoom() {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("North", {0, 1.5f, 10}, {20, 3, 0.2f});
    Box("South", {0, 1.5f, -10}, {20, 3, 0.2f});
    Box("East", {10, 1.5f, 0}, {0.2f, 3, 20});
    Box("West", {-10, 1.5f, 0}, {0.2f, 3, 20});
    Box("Step", {0, 0.15f, 8}, {20, 0.3f, 4});
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, 0.95f, 0});
    player->AddComponent<CharacterBody>();
    GameObject* head = GameObject::Create("Head", &player->transform());
    head->transform().SetLocalPosition({0, 0.7f, 0});
    return player->AddComponent<FirstPersonWalker>();
}

glm::vec3 PositionOf(const FirstPersonWalker* w) {
    return w->gameObject()->transform().position();
}

TEST(WalkerTest, ASeededWalkEndsInTheSamePlaceTwice) {
    auto walk = [] {
        Runtime::Reset();
        Random::InitState(7);
        FirstPersonWalker* w = BuildRoom();
        Input::Get().HoldJoystick(glm::vec2(0.3f, 1.0f));
        Input::Get().SetLook(glm::vec2(2.0f, 0.5f));  // turning while walking: a half circle into walls
        StepFrames(600);
        return PositionOf(w);
    };
    glm::vec3 first = walk();
    glm::vec3 second = walk();
    EXPECT_EQ(first, second);
    EXPECT_GT(glm::length(glm::vec2(first.x, first.z)), 1.0f);
    EXPECT_LT(std::abs(first.x), 10.0f);
    EXPECT_LT(std::abs(first.z), 10.0f);
}

TEST(WalkerTest, StopsAtAWallHoweverFastItWalks) {
    FirstPersonWalker* w = BuildRoom();
    w->walkSpeed = 800.0f;  // 16 m a fixed step: more than the room
    Input::Get().HoldJoystick(glm::vec2(1.0f, 0.0f));
    StepFrames(60);
    EXPECT_LE(PositionOf(w).x + 0.3f, 9.9f + 1e-3f);
    EXPECT_GT(PositionOf(w).x, 9.0f);
}

TEST(WalkerTest, WalksUpTheStepOntoItsTop) {
    FirstPersonWalker* w = BuildRoom();
    Input::Get().HoldJoystick(glm::vec2(0.0f, 1.0f));
    StepFrames(180);  // 3 s at 3 m/s: onto the step at z 6..10, up to the wall
    EXPECT_NEAR(PositionOf(w).y - 0.9f, 0.3f, 0.03f);
    EXPECT_GT(PositionOf(w).z, 6.0f);
}

TEST(WalkerTest, InMobileModeOnlyTheGameMovesIt) {
    FirstPersonWalker* w = BuildRoom();
    w->isMobileInput = true;
    Input::Get().HoldJoystick(glm::vec2(1.0f, 0.0f));
    StepFrames(30);
    EXPECT_NEAR(PositionOf(w).x, 0.0f, 1e-4f);
    w->SetMoveInput(0.0f, -1.0f);
    StepFrames(30);
    EXPECT_LT(PositionOf(w).z, -1.0f);
    EXPECT_NEAR(PositionOf(w).x, 0.0f, 1e-4f);
}

TEST(WalkerTest, LookTurnsTheBodyAndTiltsTheHeadWithinItsLimits) {
    FirstPersonWalker* w = BuildRoom();
    Input::Get().SetLook(glm::vec2(100.0f, 1000.0f));  // 15 degrees right, 150 up, a frame
    StepFrames(1);
    EXPECT_NEAR(w->gameObject()->transform().eulerAngles().y, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w->pitch(), w->minPitch);
    GameObject* head = w->gameObject()->children().front().get();
    EXPECT_GT(head->transform().forward().y, 0.9f);  // looking up

    w->FaceTowards(PositionOf(w) + glm::vec3(0, 0.7f, 0) + glm::vec3(-5, 0, 0));
    EXPECT_NEAR(w->gameObject()->transform().forward().x, -1.0f, 1e-4f);
    EXPECT_NEAR(w->pitch(), 0.0f, 1e-3f);
}

TEST(WalkerTest, HeadBobsWhileWalkingUnlessTurnedOffAndFootstepsFollowTheDistance) {
    for (bool bob : {true, false}) {
        SCOPED_TRACE(bob);
        Runtime::Reset();
        FirstPersonWalker* w = BuildRoom();
        w->useHeadBob = bob;
        GameObject* head = w->gameObject()->children().front().get();
        Input::Get().HoldJoystick(glm::vec2(0.0f, -1.0f));
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 120; ++i) {
            StepFrames(1);
            float y = head->transform().localPosition().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        if (bob) {
            EXPECT_GT(highest - lowest, w->bobAmplitude * 0.5f);
            EXPECT_LE(highest, 0.7f + w->bobAmplitude + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(highest, lowest);
        }
        EXPECT_EQ(w->footstepCount(), static_cast<int>(w->distanceWalked() / w->stepDistance));
        EXPECT_GE(w->footstepCount(), 3);
    }
}

}  // namespace
}  // namespace hs
