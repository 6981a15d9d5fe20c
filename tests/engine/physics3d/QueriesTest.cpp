// Ray and overlap-sphere queries against a small room: what they find, what masks, triggers, lengths and
// limits leave out, and that they see objects where they are now.
#include <gtest/gtest.h>

#include "tests/engine/physics3d/PhysicsTestKit.hpp"

namespace hs {
namespace {

using namespace hs::testing;

// This is a layer number, not a mask. Masks need it shifted, as in 1u << 9 = 512.
constexpr int kPropsLayer = 9;

class QueriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A wall 10 m ahead along +z, a prop on its own layer 5 m ahead, a trigger volume 3 m ahead, a
        // ball to the left.
        wall = Box("Wall", {0, 1, 10}, {10, 2, 0.2f});
        prop = Box("Prop", {0, 1, 5}, {0.5f, 0.5f, 0.5f});
        // The layer changes after the builder's Refresh and no second one follows, so the masked
        // ray below also shows that queries go by the layer the object has now.
        prop->gameObject()->layer = kPropsLayer;
        volume = Trigger("Volume", {0, 1, 3}, {2, 2, 0.5f});
        ball = Make<SphereCollider>("Ball", {-4, 1, 0});
    }

    PhysicsWorld& world() { return PhysicsWorld::Get(); }
    BoxCollider* wall = nullptr;
    BoxCollider* prop = nullptr;
    BoxCollider* volume = nullptr;
    SphereCollider* ball = nullptr;
};

TEST_F(QueriesTest, RayFindsTheFirstColliderItMayHit) {
    // Distances run from the origin to the near surface: the prop at 5 - 0.25 = 4.75, the trigger
    // at 3 - 0.25 = 2.75, the wall at 10 - 0.1 = 9.9 and the ball at 4 - 0.5 = 3.5. From inside
    // the prop at z 5 the wall is 9.9 - 5 = 4.9 away.
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        RayQuery query;
        const char* expected;  // null: no hit
        float distance;
    };
    RayQuery everything;
    everything.hitTriggers = true;
    RayQuery noProps;
    // Takes the prop's bit out of the default mask instead of building a new one, so the other
    // layers a ray normally meets stay in.
    noProps.layerMask = kDefaultRaycastLayers & ~(1u << kPropsLayer);
    RayQuery short4;
    // Four metres fall short of the prop at 4.75. The trigger at 2.75 is within reach but is
    // skipped by default, so the ray finds nothing.
    short4.maxDistance = 4.0f;
    const Case cases[] = {
        {"the prop in front of the wall", {0, 1, 0}, {0, 0, 1}, {}, "Prop", 4.75f},
        {"the trigger when triggers are asked for", {0, 1, 0}, {0, 0, 1}, everything, "Volume", 2.75f},
        {"the wall behind a masked-out prop", {0, 1, 0}, {0, 0, 1}, noProps, "Wall", 9.9f},
        {"nothing beyond the length", {0, 1, 0}, {0, 0, 1}, short4, nullptr, 0},
        {"a direction that need not be unit length", {0, 1, 0}, {0, 0, 7}, {}, "Prop", 4.75f},
        {"the ball to the left", {0, 1, 0}, {-1, 0, 0}, {}, "Ball", 3.5f},
        {"nothing to the right", {0, 1, 0}, {1, 0, 0}, {}, nullptr, 0},
        {"nothing along a zero direction", {0, 1, 0}, {0, 0, 0}, {}, nullptr, 0},
        {"not the prop it starts inside", {0, 1, 5}, {0, 0, 1}, {}, "Wall", 4.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = world().Raycast(c.origin, c.direction, c.query);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject()->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // Checks that the distance is in metres. With the direction of length 7, a distance
        // counted in direction lengths would be 4.75 / 7 and would not match the point.
        EXPECT_NEAR(glm::length(hit->point - c.origin), c.distance, 1e-3f);
    }
}

// Boxes and spheres answer rays exactly, turned and scaled; capsules are left to Bullet, and the nearer of
// the two kinds wins either way round.
TEST(RayShapesTest, TurnedScaledAndMixedShapesGiveTheNearestExactHit) {
    // The shapes are set apart in height, at y 0, 5, -5, 10 and -10, so a ray along +z meets just
    // the shapes placed for its own case. Turning or scaling happens after the builder has run and
    // needs another Refresh.
    BoxCollider* diamond = Box("Diamond", {0, 0, 10}, {2, 2, 2});
    diamond->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    diamond->Refresh();
    BoxCollider* plank = Box("Plank", {0, 5, 10}, {1, 1, 1});
    plank->transform().SetLocalScale({4, 1, 1});
    plank->Refresh();
    auto* ball = Make<SphereCollider>("Ball", {0, -5, 10});
    ball->transform().SetLocalScale(glm::vec3(2.0f));  // radius 0.5 drawn at 1
    ball->Refresh();
    auto* pillar = Make<CapsuleCollider>("Pillar", {0, 10, 6});
    Box("Behind", {0, 10, 8}, {1, 1, 1});
    Box("Front", {0, -10, 5}, {1, 1, 1});
    Make<CapsuleCollider>("Back", {0, -10, 8});
    (void)pillar;

    const float r2 = 0.70710678f;
    struct Case {
        const char* what;
        glm::vec3 origin;
        const char* expected;  // null: no hit
        float distance;
        glm::vec3 normal;
        float tolerance = 1e-4f;  // Bullet's capsule test is good to a few millimetres
    };
    // The turned box reaches 1.41421 from its centre, so at x 0.5 its face lies at 10 - (1.41421 -
    // 0.5) = 9.08579, and a ray at x 1.5 passes beside it. The plank is 4 wide once scaled, so x
    // 1.5 still hits. On the ball of radius 1, x 0.6 leaves a depth of sqrt(1 - 0.36) = 0.8,
    // giving 10 - 0.8 = 9.2 and the normal (0.6, 0, -0.8).
    const Case cases[] = {
        {"a face of the turned box", {0.5f, 0, 0}, "Diamond", 9.08579f, {r2, 0, -r2}},
        {"the scaled box beyond its unscaled width", {1.5f, 5, 0}, "Plank", 9.5f, {0, 0, -1}},
        {"the scaled ball head on", {0, -5, 0}, "Ball", 9.0f, {0, 0, -1}},
        {"the scaled ball off its centre", {0.6f, -5, 0}, "Ball", 9.2f, {0.6f, 0, -0.8f}},
        {"a capsule before a box", {0, 10, 0}, "Pillar", 5.5f, {0, 0, -1}, 5e-3f},
        {"a box before a capsule", {0, -10, 0}, "Front", 4.5f, {0, 0, -1}},
        {"nothing from inside the scaled box", {0, 5, 10}, nullptr, 0, {}},
        {"nothing past the turned box's side", {1.5f, 0, 0}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = PhysicsWorld::Get().Raycast(c.origin, {0, 0, 1});
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject()->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, c.tolerance);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::vec3(0, 0, c.distance)), 0.0f, c.tolerance);
        // The normal is compared as a whole vector, so one that is not unit length or points into
        // the shape fails as well.
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, c.tolerance);
    }
}

TEST_F(QueriesTest, RayLeavesOutTheIgnoredColliderAndTheIgnoreRaycastLayer) {
    RayQuery q;
    // The query skips this one collider and goes on to what lies behind it, so the wall is found
    // and the ray does not end at the prop.
    q.ignore = prop;
    auto hit = world().Raycast({0, 1, 0}, {0, 0, 1}, q);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "Wall");

    // This time a default query leaves the prop out by its layer. The change takes effect without
    // a Refresh, and the wall's normal points back towards the ray's origin.
    prop->gameObject()->layer = kIgnoreRaycastLayer;
    hit = world().Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "Wall");
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(QueriesTest, QueriesSeeAMovedColliderAtOnce) {
    // The prop was built static, so it is made movable and refreshed before it moves. No Step or
    // Refresh comes between the move and the ray, yet the hit must be at 2 - 0.25 = 1.75 and not
    // at the old 4.75.
    prop->isStatic = false;
    prop->Refresh();
    prop->gameObject()->transform().SetPosition({0, 1, 2});
    auto hit = world().Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "Prop");
    EXPECT_NEAR(hit->distance, 1.75f, 1e-3f);
}

TEST_F(QueriesTest, DisabledCollidersAreNotFound) {
    // Covers both ways to switch a collider off: disabling the component and deactivating its
    // object. The trigger still stands in the ray's path but is skipped by default.
    prop->SetEnabled(false);
    wall->gameObject()->SetActive(false);
    EXPECT_FALSE(world().Raycast({0, 1, 0}, {0, 0, 1}).has_value());
    std::vector<Collider*> found;
    // The sphere sits where the prop was. The trigger's nearest face, at z 3.25, is 1.75 away and
    // out of reach of a radius of 1.
    EXPECT_EQ(world().OverlapSphere({0, 1, 5}, 1.0f, found), 0u);
}

// A sphere of radius 5 reaches a collider whose surface is 5.0 away and not one 5.5 away, whatever the shape.
TEST(OverlapSphereTest, ReachesExactlyItsRadius) {
    BoxCollider* box5 = Box("Box5", {5.5f, 0, 0}, {1, 1, 1});       // near face at x = 5.0
    BoxCollider* box55 = Box("Box55", {-6.0f, 0, 0}, {1, 1, 1});    // near face at x = -5.5
    auto* ball5 = Make<SphereCollider>("Ball5", {0, 0, 5.5f});      // radius 0.5: surface at 5.0
    auto* ball55 = Make<SphereCollider>("Ball55", {0, 0, -6.0f});   // surface at 5.5
    auto* pill5 = Make<CapsuleCollider>("Pill5", {0, 6.0f, 0});     // height 2: lower tip at 5.0
    auto* pill55 = Make<CapsuleCollider>("Pill55", {0, -6.5f, 0});  // upper tip at -5.5
    (void)box5, (void)box55, (void)ball5, (void)ball55, (void)pill5, (void)pill55;

    std::vector<Collider*> found;
    PhysicsWorld::Get().OverlapSphere({0, 0, 0}, 5.0f, found);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name);
    // Three shapes lie at the same distance of 5.0, so the names are sorted and the test does not
    // depend on how such ties are ordered.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball5", "Box5", "Pill5"}));

    found.clear();
    // At 5.5 the farther three are just touched as well. Touching counts as reaching, so both
    // radii are tested exactly on a surface.
    PhysicsWorld::Get().OverlapSphere({0, 0, 0}, 5.5f, found);
    EXPECT_EQ(found.size(), 6u);
}

// The near faces lie at 1, 2 and 3, so nearest first means Near, Middle, Far. The first query
// shows that an overlap includes triggers by default, unlike a ray.
TEST(OverlapSphereTest, HonoursLimitMaskAndTriggersNearestFirst) {
    Trigger("Near", {1.5f, 0, 0}, {1, 1, 1});
    Box("Middle", {2.5f, 0, 0}, {1, 1, 1});
    BoxCollider* far = Box("Far", {3.5f, 0, 0}, {1, 1, 1});
    far->gameObject()->layer = kPropsLayer;
    // Keeps the order of the results, because the order is part of what is tested here.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        return out;
    };
    std::vector<Collider*> found;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.OverlapSphere({0, 0, 0}, 5.0f, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Near", "Middle", "Far"}));

    found.clear();
    OverlapQuery one;
    // The limit must keep the nearest collider, not just any one in reach.
    one.maxResults = 1;
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 5.0f, found, one), 1u);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Near"}));

    found.clear();
    OverlapQuery solidNoProps;
    // Near drops out as a trigger and Far by its layer, which leaves Middle.
    solidNoProps.hitTriggers = false;
    solidNoProps.layerMask = kAllLayers & ~(1u << kPropsLayer);
    w.OverlapSphere({0, 0, 0}, 5.0f, found, solidNoProps);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Middle"}));
}

TEST(LayerNamesTest, NamesMasksAndUnknownNames) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // A name's position is its layer number. Empty entries mark unnamed layers, so looking up an
    // empty name gives -1 and not the first gap at 3.
    w.SetLayerNames(
        {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Props"});
    EXPECT_EQ(w.NameToLayer("Props"), 9);
    EXPECT_EQ(w.NameToLayer(""), -1);
    EXPECT_EQ(w.NameToLayer("props"), -1);  // names are exact
    std::vector<std::string> unknown;
    // An unknown name adds no bit and is handed back in the list, while the known ones still
    // count: bits 0 and 8 make 257.
    EXPECT_EQ(w.GetMask({"Default", "Player", "Nope"}, &unknown), (1u << 0) | (1u << 8));
    EXPECT_EQ(unknown, (std::vector<std::string>{"Nope"}));
}

}  // namespace
}  // namespace hs
