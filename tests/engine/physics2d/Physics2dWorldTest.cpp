/*
 * Checks the 2D physics world through game objects: contacts and triggers, ray probes, impulses,
 * separation between runtimes and repeatability. The fixture's Box() makes an object with a body,
 * a box collider and a Listener, and Steps() runs whole frames, in which the world steps and then
 * tells the listeners. They write to the fixture's one event list, so a test can compare what was
 * heard, by whom and in what order. Tests that move an object do so through its transform, between
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics2d/Physics2d.hpp"

namespace hs {
namespace {

// Records what the world tells its object, with the other object's name.
class Listener : public Component, public Physics2dReceiver {
  public:
    // Must be set before the first callback, as Note() writes through it unchecked; Box() does so
    // as soon as it adds the component.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { Note("hit", other); }

  private:
    // Writes one line such as "crate hit ground". A callback made during the step gets a suffix
    // that no expected list contains, so every exact comparison of events also checks that
    // delivery waited for the step to end.
    void Note(const char* what, Collider2D& other) {
        log->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name +
                       (Physics2dWorld::Get().isStepping() ? " (inside the step)" : ""));
    }
};

class Physics2dWorldTest : public ::testing::Test {
  protected:
    // The object's position and body type are set before the collider is added, so the collider
    // joins a body that is already in place.
    GameObject* Box(const std::string& name, glm::vec2 at, glm::vec2 size, RigidbodyType2D type,
                    bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(glm::vec3(at, 0.0f));
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        // Size and trigger flag are plain fields written after the collider was added, so it is
        // attached anew to take them up.
        box->Reattach();
        o->AddComponent<Listener>()->log = &events;
        return o;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Runtime::Get().RunFrame();
    }
    std::vector<std::string> events;
};

TEST_F(Physics2dWorldTest, DynamicBodyFallsOntoStaticGroundAndHearsTheContactAfterTheStep) {
    // The crate's underside starts at y = 1.5 and the ground's top is at -0.5 + 0.5 = 0, so it
    // falls 1.5 m and rests with its centre at 0.5.
    GameObject* crate = Box("crate", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    Box("ground", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static);
    Steps(120);
    const glm::vec3 p = crate->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // resting on the ground's top at 0
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    // One line for each side, although the crate stays in contact for many frames: resting does
    // not repeat the message.
    EXPECT_EQ(events, (std::vector<std::string>{"crate hit ground", "ground hit crate"}));
}

TEST_F(Physics2dWorldTest, TriggersBetweenStaticBodiesEnterOnceAndExitInEnablingOrder) {
    // The coins span y from -0.5 to 0.5 and from 0 to 1, so they overlap from the start, while the
    // knife below touches neither.
    Box("coin A", {0, 0}, {1, 1}, RigidbodyType2D::Static, true);
    Box("coin B", {0, 0.5f}, {1, 1}, RigidbodyType2D::Static, true);
    GameObject* knife = Box("knife", {0, -5}, {0.2f, 1}, RigidbodyType2D::Static);
    Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"coin A enter coin B", "coin B enter coin A"}));
    events.clear();

    // Moved by code between steps, as a thrown knife is: both areas report, the first enabled first.
    knife->transform().SetPosition({0, 0.25f, 0});
    Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"coin A enter knife", "knife enter coin A", "coin B enter knife",
                                                "knife enter coin B"}));
    events.clear();
    knife->transform().SetPosition({5, 0, 0});
    Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"coin A exit knife", "knife exit coin A", "coin B exit knife",
                                                "knife exit coin B"}));
}

TEST_F(Physics2dWorldTest, DisabledColliderNeitherTriggersNorIsProbed) {
    Box("coin", {0, 0}, {1, 1}, RigidbodyType2D::Static, true);
    GameObject* knife = Box("knife", {0, 3}, {1, 1}, RigidbodyType2D::Static);
    // Disabled while still clear of the coin, so no enter can come from the moment before.
    knife->GetComponent<BoxCollider2D>()->SetEnabled(false);
    knife->transform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_TRUE(events.empty());
    // The ray passes through both boxes at the origin: the coin is skipped as a trigger, the knife
    // as disabled.
    EXPECT_FALSE(Physics2dWorld::Get().Raycast({0, -5}, {0, 1}, 10.0f));
}

TEST_F(Physics2dWorldTest, RayProbeSeesSolidCollidersWhereTheirObjectsAreNow) {
    GameObject* wall = Box("wall", {0, 3}, {2, 1}, RigidbodyType2D::Static);
    Box("coin", {0, 1}, {2, 1}, RigidbodyType2D::Static, true);
    GameObject* self = Box("self", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    Physics2dWorld& world = Physics2dWorld::Get();
    const Collider2D* own = self->GetComponent<Collider2D>();

    // The ray starts inside its own object's box, which would be in the way if it were not passed
    // as the collider to ignore.
    RaycastHit2D hit = world.Raycast({0, 0}, {0, 1}, 10.0f, own);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), wall);  // the trigger area and the probe's own body are not seen
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    // The wall's near face is 2.5 m away.
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}, 2.0f, own));  // too short
    wall->transform().SetPosition({0, 6, 0});                 // moved after the last step
    // No frame has run since the move, so the probe itself must take up the new position: 6 - 0.5
    // = 5.5.
    hit = world.Raycast({0, 0}, {0, 1}, 10.0f, own);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

TEST_F(Physics2dWorldTest, ImpulsesMoveAndTurnABodyMadeDynamic) {
    GameObject* piece = Box("piece", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    auto* rb = piece->GetComponent<Rigidbody2D>();
    // Without gravity the velocities checked below come from the impulses alone.
    rb->gravityScale = 0.0f;
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // The upward push acts 0.5 m right of the centre, so it also turns the body, with an angular
    // impulse of 0.5 * 2 = 1.
    rb->AddImpulseAtPosition({0, 2}, {0.5f, 0});  // 2 N·s up at the right edge of a 1 kg box
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-4f);
    EXPECT_GT(rb->angularVelocity(), 0.0f);  // counter-clockwise
    const float spin = rb->angularVelocity();
    // Equal and opposite to the turn given above, so the spin should drop to about zero; the check
    // asks only that it is lower.
    rb->AddTorqueImpulse(-1.0f);
    EXPECT_LT(rb->angularVelocity(), spin);
    Steps(30);
    EXPECT_GT(piece->transform().position().y, 0.5f);
}

TEST_F(Physics2dWorldTest, EachRuntimeHasItsOwnWorld) {
    Box("a", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Physics2dWorld* first = &Physics2dWorld::Get();
    EXPECT_EQ(first->bodyCount(), 1u);
    Runtime::Reset();
    // Existing() does not create a world, unlike Get() on the next line. The first pointer must
    // not be followed after the reset.
    EXPECT_EQ(Physics2dWorld::Existing(), nullptr);
    EXPECT_EQ(Physics2dWorld::Get().bodyCount(), 0u);
}

TEST_F(Physics2dWorldTest, SameInputsGiveTheSameSimulation) {
    // Resets first, so that both runs start from an empty world and add the same bodies in the
    // same order.
    auto run = [this] {
        Runtime::Reset();
        // Each box starts 0.1 m above the one below and 0.3 m to its right, so the pile collides
        // unevenly and small differences would have room to grow.
        for (int i = 0; i < 6; ++i) Box("c" + std::to_string(i), {0.3f * i, 1.0f + 1.1f * i}, {1, 1}, RigidbodyType2D::Dynamic);
        Box("ground", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static);
        Steps(200);
        return Physics2dWorld::Get().StateHash();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace hs
