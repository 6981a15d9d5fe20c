// The character body's collide-and-slide: walls at any speed, steps, slopes, ground and what it may pass.
#include <gtest/gtest.h>

#include "tests/engine/physics3d/PhysicsTestKit.hpp"

namespace hs {
namespace {

using namespace hs::testing;

constexpr float kDt = 0.02f;
constexpr float kGravity = 9.81f;

class CharacterBodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        body = GameObject::Create("Player")->AddComponent<CharacterBody>();
        Place({0, 0.91f, 0});
    }
    void Place(const glm::vec3& p) { body->gameObject()->transform().SetPosition(p); }
    glm::vec3 position() const { return body->gameObject()->transform().position(); }
    float feet() const { return position().y - body->height * 0.5f; }

    // Walks at `velocity` (m/s, horizontal) under gravity for `steps` fixed steps.
    void Walk(const glm::vec3& velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            fall = body->isGrounded() ? -1.0f : fall - kGravity * kDt;
            body->Move((velocity + glm::vec3(0, fall, 0)) * kDt);
        }
    }
    // A ramp rising along +z at `degrees`, its top surface passing through the origin's height at z = 2.
    void Ramp(float degrees) {
        BoxCollider* ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, 12}, false);
        Transform& t = ramp->gameObject()->transform();
        float a = glm::radians(degrees);
        t.SetRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
        t.SetPosition(glm::vec3(0, 0, 2.0f + 6.0f * std::cos(a)) + glm::vec3(0, 6.0f * std::sin(a), 0) -
                      glm::vec3(0, 0.1f, 0));
    }

    CharacterBody* body = nullptr;
    float fall = 0.0f;
};

TEST_F(CharacterBodyTest, SettlesOnTheFloorAndIsGrounded) {
    Place({0, 3, 0});
    Walk({0, 0, 0}, 100);
    EXPECT_TRUE(body->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 0.03f);
    EXPECT_NEAR(body->groundNormal().y, 1.0f, 1e-3f);
}

// Falling onto a level top (turned about the vertical or not) the feet end one skin (0.01 m) above it; a
// tilted top and a box edge are met as well, however the fall is found.
TEST_F(CharacterBodyTest, FallsOntoLevelTiltedAndEdgeTopsAndRestsOnThem) {
    struct Case {
        const char* what;
        float yaw, tilt;  // degrees: about the vertical, then about x
        float x;          // where the body falls, across the box's 2 m width
        float feet, tolerance;
    };
    const Case cases[] = {
        {"a level top", 0, 0, 0.0f, 1.01f, 1e-4f},
        {"a level top turned about the vertical", 30, 0, 0.3f, 1.01f, 1e-4f},
        {"a gently tilted top", 0, 10, 0.0f, 1.01f, 0.06f},
        // The round bottom (radius 0.3) meets the edge 0.1 m in from its side, 0.3 - sqrt(0.3^2 - 0.1^2) low.
        {"the edge of a level top", 0, 0, 1.1f, 0.983f, 0.01f},
    };
    ASSERT_FLOAT_EQ(body->radius, 0.3f);
    ASSERT_FLOAT_EQ(body->skinWidth, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* table = Box("Table", {0, 0.5f, 0}, {2, 1, 2});
        table->transform().SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)) *
                                       glm::angleAxis(glm::radians(c.tilt), glm::vec3(1, 0, 0)));
        table->Refresh();
        Place({c.x, 3, 0});
        fall = 0.0f;
        Walk({0, 0, 0}, 100);
        EXPECT_TRUE(body->isGrounded());
        EXPECT_NEAR(feet(), c.feet, c.tolerance);
        Destroy(table->gameObject());
        Runtime::Get().RunFrame();
    }
}

TEST_F(CharacterBodyTest, NeverPassesThroughAWallAtAnySpeed) {
    Box("Wall", {0, 1, 5}, {10, 2, 0.2f});  // near face at z = 4.9
    for (float speed : {3.0f, 60.0f, 1000.0f}) {
        SCOPED_TRACE(speed);
        Place({0, 0.91f, 0});
        Walk({0, 0, speed}, 200);
        EXPECT_LE(position().z + body->radius, 4.9f + 1e-3f);
        EXPECT_GT(position().z + body->radius, 4.8f);
        EXPECT_TRUE(body->collisionFlags() & CharacterBody::Sides);
    }
    // One move of 200 m, far beyond the wall, stops at it as well.
    Place({0, 0.91f, 0});
    body->Move({0, 0, 200});
    EXPECT_LE(position().z + body->radius, 4.9f + 1e-3f);
}

TEST_F(CharacterBodyTest, SlidesAlongAWallItMeetsAtAnAngle) {
    Box("Wall", {0, 1, 5}, {40, 2, 0.2f});
    Walk({2, 0, 2}, 200);  // 8 m along x and z; the wall stops z
    EXPECT_LE(position().z + body->radius, 4.9f + 1e-3f);
    EXPECT_GT(position().x, 7.0f);
}

TEST_F(CharacterBodyTest, ClimbsAStepNoHigherThanItsStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        BoxCollider* step = Box("Step", {0, c.stepHeight * 0.5f, 6}, {4, c.stepHeight, 4});
        Place({0, 0.91f, 0});
        fall = 0;
        Walk({0, 0, 3}, 100);  // 6 m forward: onto the step's top, which spans z 4..8
        if (c.climbs) {
            EXPECT_NEAR(feet(), c.stepHeight, 0.03f);
            EXPECT_GT(position().z, 5.0f);
        } else {
            EXPECT_NEAR(feet(), 0.0f, 0.03f);
            EXPECT_LE(position().z + body->radius, 4.0f + 1e-3f);
        }
        Destroy(step->gameObject());
        step->SetEnabled(false);
    }
}

TEST_F(CharacterBodyTest, WalksUpAGentleSlopeAndNotUpASteepOne) {
    Ramp(25.0f);
    Walk({0, 0, 3}, 100);  // 6 m forward, 4 m of it on the ramp
    EXPECT_GT(feet(), 1.0f);
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(CharacterBodyTest, IsStoppedByASlopeSteeperThanItsLimit) {
    Ramp(60.0f);
    Walk({0, 0, 3}, 100);
    EXPECT_LT(feet(), 0.35f);  // at most what its step offset lets it climb
    EXPECT_LT(position().z, 2.5f);
}

TEST_F(CharacterBodyTest, PassesTriggersAndIgnoredCollidersAndIsPushedOutOfWhatItStartsIn) {
    Trigger("Volume", {0, 1, 3}, {4, 2, 1});
    BoxCollider* door = Box("Door", {0, 1, 6}, {4, 2, 0.2f});
    Box("Wall", {0, 1, 9}, {4, 2, 0.2f});
    PhysicsWorld::Get().IgnoreCollision(*body, *door);
    Walk({0, 0, 3}, 200);
    EXPECT_NEAR(position().z + body->radius, 8.9f, 0.05f);

    // Put into the wall's middle, it is pushed out to one side and still cannot cross.
    Place({0, 0.91f, 9.0f});
    Walk({0, 0, 3}, 20);
    float z = position().z;
    EXPECT_TRUE(z + body->radius <= 8.9f + 1e-3f || z - body->radius >= 9.1f - 1e-3f) << z;
}

TEST_F(CharacterBodyTest, ContactsOfItsMovesAreReportedAfterTheStep) {
    PhysicsJournal().clear();
    Box("Wall", {0, 1, 2}, {4, 2, 0.2f});
    Listen(body);
    Walk({0, 0, 3}, 50);
    EXPECT_TRUE(PhysicsJournal().empty());
    PhysicsWorld::Get().Step();
    auto journal = TakeJournal();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Player.CollisionEnter(Floor)", "Player.CollisionEnter(Wall)"}));
}

}  // namespace
}  // namespace hs
