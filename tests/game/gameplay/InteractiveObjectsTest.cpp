// The swing door, the baby and the hand emptier, built object by object on the fixed clock. The walking
// mother and the looks shop are played in the program itself (DressingUpLevelTest).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/registration/Registration.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TransformTween.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics3d/BoxCollider.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/gameplay/ActivateObject.hpp"
#include "game/gameplay/AutoDoor.hpp"
#include "game/gameplay/Baby.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/References.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

// Gives each test registered types, empty game statics and a new runtime on a fixed clock. Time
// then advances by the same amount each frame, so delays are tested by counting frames; the counts
// below work out at sixty to the second.
class InteractiveObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        // CallStep in the last test finds the Baby component and its method by name, which depends
        // on this registration.
        hs::RegisterAllTypes();
        ResetGameStatics();
        hs::Runtime::Reset();
        // Installed after the reset, so that it is the new runtime's clock.
        hs::Runtime::Get().SetClock(std::make_unique<hs::FixedClock>());
    }
    // The sound manager registered here must not outlive this runtime: a later test would find a stale handle.
    void TearDown() override {
        ResetGameStatics();
        hs::Runtime::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) hs::Runtime::Get().RunFrame();
    }
    // Loads a controller from the source tree's content folder. A failed load is recorded with its
    // reason and gives null, so the test runs on without a controller.
    static std::shared_ptr<const hs::AnimatorController> Controller(const std::string& file) {
        std::string error;
        auto loaded = hs::LoadAnimatorController(std::string(HS_SOURCE_DIR) + "/content/anim/" + file, error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::make_shared<const hs::AnimatorController>(std::move(*loaded)) : nullptr;
    }
};

// A door on a hinge at the origin, 0.9 m wide, swinging 90° in 0.5 s; a player body and another body.
struct DoorScene {
    hs::GameObject* door = hs::GameObject::Create("Door");
    hs::GameObject* player = hs::GameObject::Create("Player");
    hs::GameObject* box = hs::GameObject::Create("Box");
    hs::BoxCollider* leaf = nullptr;
    hs::TransformTween* swing = nullptr;
    AutoDoor* auto_ = nullptr;
    hs::CharacterBody* body = nullptr;
    hs::BoxCollider* other = nullptr;

    DoorScene() {
        leaf = door->AddComponent<hs::BoxCollider>();
        leaf->size = {0.9f, 2.1f, 0.06f};
        // Half the width and half the height: the leaf reaches from the hinge at x 0 to 0.9 and
        // stands on the floor, from y 0 to 2.1.
        leaf->center = {0.45f, 1.05f, 0.0f};
        swing = door->AddComponent<hs::TransformTween>();
        swing->property = hs::TweenProperty::Rotation;
        swing->to = {0.0f, -90.0f, 0.0f};
        swing->duration = 0.5f;
        auto_ = door->AddComponent<AutoDoor>();
        player->SetTag("Player");
        // In front of the middle of the leaf and 0.4 from its plane, close enough to count as in
        // the way of the shut door. The body below is centred at half its height, so its feet are
        // at y 0.
        player->transform().SetPosition({0.45f, 0.0f, -0.4f});
        body = player->AddComponent<hs::CharacterBody>();
        body->center = {0.0f, 0.85f, 0.0f};
        body->height = 1.7f;
        box->transform().SetPosition({0.45f, 1.0f, 0.5f});
        other = box->AddComponent<hs::BoxCollider>();
    }
    // Asks about this one pair of colliders. The leaf is not switched off: it stops colliding with
    // the player's body only.
    bool IsLetThrough() const { return hs::PhysicsWorld::Get().IsIgnored(*leaf, *body); }
};

TEST_F(InteractiveObjects, TheSwingDoorOpensForThePlayerAloneAndBlocksAgainOnceShutAndClear) {
    DoorScene s;
    // Lets the components start before the collision callbacks are called by hand.
    Frames(1);
    s.auto_->OnCollisionEnter(*s.other);
    EXPECT_FALSE(s.swing->isPlaying()) << "only the player opens it";

    s.auto_->OnCollisionEnter(*s.body);
    // Checked before another frame runs, so OnCollisionEnter itself has to lift the collision;
    // otherwise the leaf could push her as it starts to move.
    EXPECT_TRUE(s.IsLetThrough()) << "the player passes through the swinging door";
    // Forty frames are about 0.67 s, enough for the 0.5 s swing to finish.
    Frames(40);
    // The angle is read back in the range from 0 to 360, so -90 appears as 270.
    EXPECT_NEAR(s.door->transform().localEulerAngles().y, 270.0f, 0.5f) << "open: -90 degrees";

    s.auto_->OnCollisionExit(*s.body);
    Frames(40);
    EXPECT_NEAR(s.door->transform().localEulerAngles().y, 0.0f, 0.5f) << "the contact's end swings it back";
    EXPECT_TRUE(s.IsLetThrough()) << "shut, but the player still stands in its way: not closed onto her";

    // Blocking again needs two things, a shut door and a clear doorway. The door is already shut,
    // so moving her from z -0.4 to -2 supplies the second, and one frame is enough to notice it.
    s.player->transform().SetPosition({0.45f, 0.0f, -2.0f});
    Frames(1);
    EXPECT_FALSE(s.IsLetThrough()) << "clear of it, the next bump opens it again";
    s.auto_->OnCollisionEnter(*s.body);
    Frames(1);
    EXPECT_TRUE(s.swing->isPlaying());
}

TEST_F(InteractiveObjects, TheHandEmptiesThreeSecondsAfterTheObjectStarts) {
    hs::GameObject* hubObject = hs::GameObject::Create("Gameplay");
    References* hub = hubObject->AddComponent<References>();
    hs::GameObject* player = hs::GameObject::Create("Player");
    auto* senses = player->AddComponent<PlayerCollisionController>();
    hub->playerController = hs::Ref<PlayerCollisionController>(senses);
    // Set by hand in place of a real grab; the Cup's component is what has to clear it, through
    // the hub's playerController.
    senses->isGrabed = true;
    hs::GameObject::Create("Cup")->AddComponent<ActivateObject>();
    // One frame starts the object, and 170 more make about 2.83 s, just short of the delay. The 15
    // after that bring it to about 3.08 s.
    Frames(1 + 170);
    EXPECT_TRUE(senses->isGrabed) << "not before three seconds";
    Frames(15);
    EXPECT_FALSE(senses->isGrabed);
}

TEST_F(InteractiveObjects, TheBabysMoodsAreAppliedAtStartAndACryingBabyCries) {
    // Silent clips are enough, since the checks compare which clip object the source holds and not
    // what is heard.
    auto database = std::make_shared<SoundDatabase>();
    database->babyCry = hs::AudioClip::Silent("baby_cry", 2.0);
    database->babyHappy = hs::AudioClip::Silent("baby_happy", 1.0);
    hs::GameObject::Create("SoundManager")->AddComponent<SoundManager>()->_soundDatabase = database;

    struct Case {
        bool isHappy, isCry, isPlaying;
        const char* state;  // where the mood animation settles
        bool cries;
    };
    // The third row sets both moods: Cry is where the animation settles, and the crying sound goes
    // with it.
    const Case cases[] = {
        {false, false, false, "Idle", false},
        {true, false, false, "Happy", false},
        {true, true, false, "Cry", true},  // both moods: both triggers, and she cries
        {false, false, true, "Playing", false},
    };
    for (const Case& c : cases) {
        hs::GameObject* object = hs::GameObject::Create("Baby");
        auto* animator = object->AddComponent<hs::Animator>();
        animator->controller = Controller("Baby.json");
        auto* voice = object->AddComponent<hs::AudioSource>();
        auto* baby = object->AddComponent<Baby>();
        // The moods are read when the baby starts, so they have to be set before the first frame.
        baby->isHappy = c.isHappy;
        baby->isCry = c.isCry;
        baby->isPlaying = c.isPlaying;
        // Leaves time for the start, the triggers and the change of state before the state name is
        // read.
        Frames(3);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(animator->currentStateName(), c.state);
        // Tests both directions: a crying baby must hold the cry clip, and the others must not.
        EXPECT_EQ(voice->clip == database->babyCry, c.cries);
        baby->PlayBabyHappySound();
        EXPECT_EQ(voice->clip, database->babyHappy) << "the happy sound on its own source";
        // Removed so that the next case starts with a baby of its own.
        hs::Destroy(object);
    }
}

TEST_F(InteractiveObjects, TheBabyPlaysAClipNamedByItsContentPath) {
    // The simulated backend asks for the runtime's clock on each call, so playback follows the
    // fixed frames and not real time.
    auto audio = std::make_unique<hs::AudioSystem>(
        std::make_unique<hs::SimulatedAudioBackend>([] { return hs::Runtime::Get().clock().Now(); }));
    // Clip names are resolved against these roots: the source tree's content and the folder of
    // built sounds.
    audio->SetContentRoots({HS_SOURCE_DIR "/content", hs::BuiltContentDir()});
    hs::SetCurrentAudioSystem(audio.get());
    hs::GameObject* object = hs::GameObject::Create("Baby");
    auto* voice = object->AddComponent<hs::AudioSource>();
    auto* baby = object->AddComponent<Baby>();
    Frames(1);

    // As a scene or animation event calls it: by name, with a text argument.
    hs::StepResult called =
        hs::CallStep(*object, "Baby", "PlayBabySound", {hs::Value(std::string("sounds/baby_babble.wav"))});
    ASSERT_TRUE(called.ok) << called.error;
    ASSERT_TRUE(voice->clip);
    EXPECT_EQ(voice->clip->ContentPath(), "sounds/baby_babble.wav");
    EXPECT_TRUE(voice->isPlaying());
    // Kept so that the failed request below can be checked against the very same clip object.
    auto babble = voice->clip;
    // A clip that is not there plays nothing and leaves her voice as it was.
    baby->PlayBabySound(std::string("sounds/no_such_clip.wav"));
    EXPECT_EQ(voice->clip, babble);
    // The system is owned by this test's local pointer, so it is withdrawn before that pointer
    // goes out of scope.
    hs::SetCurrentAudioSystem(nullptr);
}

}  // namespace
