// Trigger and contact events: when they are delivered, to whom, in which order, and how disabling,
// ignoring, layers and destruction change them.
#include <gtest/gtest.h>

#include "tests/engine/physics3d/PhysicsTestKit.hpp"

namespace hs {
namespace {

using namespace hs::testing;
using Lines = std::vector<std::string>;

class EventsTest : public ::testing::Test {
  protected:
    void SetUp() override { PhysicsJournal().clear(); }
    PhysicsWorld& world() { return PhysicsWorld::Get(); }
    static void MoveTo(Collider* c, const glm::vec3& p) { c->gameObject()->transform().SetPosition(p); }
};

// Notes the fixed step it runs in, so the journal shows whether events came before or after it.
class StepMarker : public Component {
  public:
    Collider* mover = nullptr;
    glm::vec3 target{0.0f};
    void FixedUpdate() override {
        PhysicsJournal().push_back("fixed");
        if (mover) mover->gameObject()->transform().SetPosition(target);
        mover = nullptr;
    }
};

TEST_F(EventsTest, WalkingThroughATriggerEntersOnceAndExitsOnce) {
    BoxCollider* volume = Trigger("Volume", {0, 0, 5}, {2, 2, 1});
    BoxCollider* mover = Box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    Listen(volume);
    Listen(mover);
    for (int frame = 0; frame < 120; ++frame) {
        MoveTo(mover, {0, 0, 0.1f * frame});  // 12 m in small steps, through the 1 m volume
        StepFrames(1);
    }
    EXPECT_EQ(TakeJournal(), (Lines{"Volume.TriggerEnter(Mover)", "Mover.TriggerEnter(Volume)",
                                    "Volume.TriggerExit(Mover)", "Mover.TriggerExit(Volume)"}));
}

// Spheres, capsules and character bodies meet convex shapes where their distance ends: just short of a turned
// box's corner nothing enters, just past it one enter, deeper nothing more, and back out one exit. The
// character's nearest point to the corner lies neither at the middle nor at an end of its segment.
TEST_F(EventsTest, RoundShapesTouchATurnedBoxExactlyWhereTheirDistanceEnds) {
    constexpr float kCorner = 1.41421356f;  // the 2 m box turned 45 degrees reaches this far along x
    struct Case {
        const char* name;
        float reach;  // from the moving shape's centre to its surface along -x
        float y;
    };
    for (const Case& c : {Case{"Sphere", 0.5f, 0.0f}, Case{"Character", 0.3f, 1.5f}, Case{"Capsule", 0.25f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        BoxCollider* volume = Trigger("Volume", {0, 0, 0}, {2, 2, 2});
        volume->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        volume->Refresh();
        Collider* mover = nullptr;
        if (std::string(c.name) == "Sphere") {
            auto* sphere = Make<SphereCollider>(c.name, {5, c.y, 0}, false);
            sphere->radius = 0.5f;
            mover = sphere;
        } else if (std::string(c.name) == "Character") {
            auto* body = Make<CharacterBody>(c.name, {5, c.y, 0}, false);
            body->radius = 0.3f;
            body->height = 1.8f;  // its segment spans y 0.9..2.1, the corner's top end is at y 1
            mover = body;
        } else {
            auto* capsule = Make<CapsuleCollider>(c.name, {5, c.y, 0}, false);
            capsule->radius = 0.25f;
            capsule->height = 3.0f;
            capsule->direction = 2;  // lying across the corner's edge
            mover = capsule;
        }
        mover->Refresh();
        Listen(volume);
        world().Step();
        const std::string enter = std::string("Volume.TriggerEnter(") + c.name + ")";
        const std::string exit = std::string("Volume.TriggerExit(") + c.name + ")";
        for (float gap : {0.01f, 0.002f}) {
            MoveTo(mover, {kCorner + c.reach + gap, c.y, 0});
            world().Step();
            EXPECT_EQ(TakeJournal(), Lines{}) << "a gap of " << gap;
        }
        MoveTo(mover, {kCorner + c.reach - 0.002f, c.y, 0});
        world().Step();
        EXPECT_EQ(TakeJournal(), Lines{enter});
        MoveTo(mover, {kCorner + c.reach - 0.3f, c.y, 0});
        world().Step();
        world().Step();
        EXPECT_EQ(TakeJournal(), Lines{});
        MoveTo(mover, {kCorner + c.reach + 0.01f, c.y, 0});
        world().Step();
        EXPECT_EQ(TakeJournal(), Lines{exit});
        Destroy(volume->gameObject());
        Destroy(mover->gameObject());
        StepFrames(1);
        TakeJournal();
    }
}

TEST_F(EventsTest, ContactsComeAfterTheStepInTheOrderCollidersEnteredTheWorld) {
    BoxCollider* s1 = Box("S1", {0, 0, 0}, {1, 1, 1});
    BoxCollider* s2 = Box("S2", {10, 0, 0}, {1, 1, 1});
    BoxCollider* a = Box("A", {20, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    BoxCollider* b = Box("B", {30, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    BoxCollider* c = Box("C", {40, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    for (Collider* x : {static_cast<Collider*>(s1), static_cast<Collider*>(s2), static_cast<Collider*>(a),
                        static_cast<Collider*>(b), static_cast<Collider*>(c)})
        Listen(x);
    // Moved into contact in the reverse of their order, one of them during the fixed step itself.
    MoveTo(c, {0.7f, 0, 0});
    MoveTo(b, {-0.7f, 0, 0});
    auto* marker = GameObject::Create("Marker")->AddComponent<StepMarker>();
    marker->mover = a;
    marker->target = {10.7f, 0, 0};
    StepFrames(2);  // the second frame holds the first fixed step
    Lines journal = TakeJournal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "fixed");
    journal.erase(std::remove(journal.begin(), journal.end(), "fixed"), journal.end());
    EXPECT_EQ(journal, (Lines{"S1.CollisionEnter(B)", "B.CollisionEnter(S1)", "S1.CollisionEnter(C)",
                              "C.CollisionEnter(S1)", "S2.CollisionEnter(A)", "A.CollisionEnter(S2)"}));

    // In one step A leaves S2 and reaches S1: the exit comes first.
    MoveTo(a, {0, 0.7f, 0});
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"S2.CollisionExit(A)", "A.CollisionExit(S2)", "S1.CollisionEnter(A)",
                                    "A.CollisionEnter(S1)"}));
}

TEST_F(EventsTest, AVolumeSwitchedOffOnEnterReportsItsExitOnceAndEntersAgainWhenSwitchedOn) {
    struct SwitchOff : Component, PhysicsListener {
        void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
    };
    BoxCollider* volume = Trigger("Volume", {0, 0, 0}, {2, 2, 2});
    volume->gameObject()->AddComponent<SwitchOff>();
    BoxCollider* player = Box("Player", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    Listen(player);
    MoveTo(player, {0, 0, 0});
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.TriggerEnter(Volume)"}));
    EXPECT_FALSE(volume->gameObject()->activeSelf());
    world().Step();
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.TriggerExit(Volume)"}));

    volume->gameObject()->SetActive(true);
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.TriggerEnter(Volume)"}));
}

TEST_F(EventsTest, AnIgnoredPairStartsNothingButATouchingOneStillReportsItsEnd) {
    BoxCollider* door = Box("Door", {0, 0, 0}, {1, 2, 0.2f});
    BoxCollider* other = Box("Other", {5, 0, 0}, {1, 2, 0.2f});
    BoxCollider* player = Box("Player", {0, 0, 0.5f}, {0.5f, 0.5f, 1.0f}, false);
    Listen(player);
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.CollisionEnter(Door)"}));

    world().IgnoreCollision(*door, *player);
    world().IgnoreCollision(*other, *player);
    EXPECT_TRUE(world().IsIgnored(*player, *door));
    MoveTo(player, {0, 0, 0.1f});  // through the door, still inside it
    world().Step();
    EXPECT_TRUE(TakeJournal().empty());
    MoveTo(player, {5, 0, 0});  // out of the door and into the other, ignored one
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.CollisionExit(Door)"}));

    world().IgnoreCollision(*other, *player, false);
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Player.CollisionEnter(Other)"}));
}

TEST_F(EventsTest, LayersThatDoNotMeetReportNothing) {
    BoxCollider* volume = Trigger("Volume", {0, 0, 0}, {2, 2, 2});
    BoxCollider* player = Box("Player", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    player->gameObject()->layer = 8;
    world().IgnoreLayerCollision(0, 8);
    Listen(player);
    player->Refresh();
    world().Step();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(world().pairCount(), 0u);
    (void)volume;
}

TEST_F(EventsTest, ADestroyedPartnerIsNotReported) {
    BoxCollider* volume = Trigger("Volume", {0, 0, 0}, {2, 2, 2});
    BoxCollider* player = Box("Player", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    Listen(volume);
    world().Step();
    EXPECT_EQ(TakeJournal(), (Lines{"Volume.TriggerEnter(Player)"}));
    Destroy(player->gameObject());
    StepFrames(3);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(EventsTest, ACopiedColliderIsInTheWorldWhereItsCopyIs) {
    BoxCollider* original = Box("Crate", {0, 0, 0}, {1, 1, 1}, false);
    GameObject* copy = Instantiate(*original->gameObject(), glm::vec3(0, 0, 8), glm::quat(1, 0, 0, 0));
    auto* copied = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isInWorld());
    auto hit = world().Raycast({0, 0, 4}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, copied);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(EventsTest, StaticCollidersCostNothingPerStep) {
    for (int i = 0; i < 50; ++i) Box("Crate" + std::to_string(i), {i * 0.5f, 0, 0}, {1, 1, 1});
    Trigger("Volume", {0, 0, 0}, {30, 2, 2});
    world().Step();
    EXPECT_EQ(world().pairCount(), 0u);
    EXPECT_EQ(world().movingColliderCount(), 0u);
}

}  // namespace
}  // namespace hs
