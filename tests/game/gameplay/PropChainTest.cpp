// The prop chain as the level plays it: a pick-up flies into the hand and starts its place, the place takes
// the object from the hand and, being the last link, completes the level; a button prop moves the task list
// on at the press and again when its clock has run out; a pouring prop pours a second after it is finished.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics3d/BoxCollider.hpp"
#include "game/gameplay/ClockTimer.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/Move.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/UIController.hpp"

namespace {

// Plays short prop chains frame by frame and checks at chosen moments which prop is offered,
// whether the hand is full and how far the task index has come. SetUp resets the runtime and
// builds the player, the hub, a flyer and a level that stays inactive. A test then adds its props
// in chain order, calls Start to activate the level, presses props through Action and lets Seconds
// run the frames. The raw pointers refer to objects of the current runtime, so they hold only
// until the next reset.
class PropChain : public ::testing::Test {
  protected:
    void SetUp() override {
        hs::Runtime::Reset();
        // The fixed clock makes game time depend on the number of frames alone, which is what lets
        // Seconds turn a duration into a frame count.
        hs::Runtime::Get().SetClock(std::make_unique<hs::FixedClock>());
        hs::GameObject* player = hs::GameObject::Create("Player");
        player->SetTag("Player");
        hs::GameObject* hand = hs::GameObject::Create("Hand", &player->transform());
        senses = player->AddComponent<PlayerCollisionController>();
        senses->objectCatcher = hs::Ref<hs::GameObject>(hand);
        senses->SetEnabled(false);  // no sight test: the test presses the props itself
        hub = hs::GameObject::Create("Gameplay")->AddComponent<References>();
        hub->SetVariables();
        flyer = hs::GameObject::Create("Flyer");
        // The flyer is only a template that every prop refers to, so it stays inactive itself.
        // Both directions are switched on because one flyer serves pick-ups and places alike.
        flyer->SetActive(false);
        auto* move = flyer->AddComponent<Move>();
        move->isIncomming = true;
        move->isOutgoing = true;
        level = hs::GameObject::Create("Level");
        level->SetActive(false);
        manager = level->AddComponent<LevelManager>();
        // Four tasks are more than these chains use up, as the checked index goes no higher than
        // 2. The level is therefore completed by its last prop, not by a list that has run out.
        manager->currentTaskSystem.task = {{"one"}, {"two"}, {"three"}, {"four"}};
        manager->levelCompleteDelay = 3.0f;
    }
    PropController* AddProp(const char* name, bool first) {
        hs::GameObject* o = hs::GameObject::Create(name, &level->transform());
        o->AddComponent<hs::BoxCollider>();
        auto* prop = o->AddComponent<PropController>();
        prop->prop.isActive = first;
        prop->prop.moveableTemplate = hs::Ref<hs::GameObject>(flyer);
        // Later links start inactive and have to be started by the link before them; otherwise
        // Offered would be true for them from the beginning.
        if (!first) o->SetActive(false);
        manager->currentTaskSystem.props.emplace_back(prop);
        return prop;
    }
    void Start() {
        level->SetActive(true);
        Seconds(0.05);
    }
    // Converts to frames at 60 a second; adding 0.5 rounds to the nearest whole frame. So 0.05 s
    // gives 3 frames and 0.7 s gives 42, even if the product comes out slightly below the whole
    // number.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) hs::Runtime::Get().RunFrame();
    }
    // Both conditions count: a prop can be active in the hierarchy and still not be offered
    // because its collider is missing or switched off.
    bool Offered(const PropController& p) const {
        const auto* c = p.GetComponent<hs::Collider>();
        return p.gameObject()->activeInHierarchy() && c && c->enabled();
    }

    PlayerCollisionController* senses = nullptr;
    References* hub = nullptr;
    hs::GameObject* flyer = nullptr;
    hs::GameObject* level = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(PropChain, APickUpFliesIntoTheHandAndItsPlaceTakesItAndCompletesTheLevel) {
    PropController* pick = AddProp("Pick", true);
    PropController* place = AddProp("Place", false);
    place->prop.isPreview = true;
    Start();
    EXPECT_TRUE(Offered(*pick));
    EXPECT_FALSE(Offered(*place));

    pick->Action();
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_TRUE(Offered(*place)) << "the place starts at once";
    // The object arrives after 0.3 + 0.5 = 0.8 s, or 48 frames. The checks stand on either side of
    // that, at 42 and 54 frames.
    Seconds(0.7);
    EXPECT_FALSE(senses->isGrabed) << "upright 0.3 s and 0.5 s of flight: not in the hand yet";
    Seconds(0.2);
    EXPECT_TRUE(senses->isGrabed);

    place->Action();
    Seconds(0.7);
    EXPECT_FALSE(hub->isLevelComplete());
    // A pick-up moves the index at the press, but a place moves it only when the object has
    // landed.
    EXPECT_EQ(manager->currentTaskIndex(), 1) << "still flying";
    Seconds(0.2);
    EXPECT_EQ(manager->currentTaskIndex(), 2);
    EXPECT_FALSE(senses->isGrabed);
    EXPECT_FALSE(Offered(*place)) << "a finished place is no longer offered";
    // The delay of 3 s runs from the landing, which was at most 0.9 s after the press, so 3.1 s
    // more is past it.
    Seconds(3.1);
    EXPECT_TRUE(hub->isLevelComplete()) << "the last link completes the level after its delay";
}

TEST_F(PropChain, APlaceUsedWithAnEmptyHandIsPickedUpLikeAPickUp) {
    PropController* place = AddProp("Place", true);
    place->prop.isPreview = true;
    // A second link keeps the place under test from being the last one, and the chain still ends
    // on a place.
    AddProp("Next", false)->prop.isPreview = true;
    Start();
    place->Action();
    EXPECT_FALSE(place->gameObject()->activeSelf());
    Seconds(0.9);
    EXPECT_TRUE(senses->isGrabed);
    EXPECT_EQ(manager->currentTaskIndex(), 1);
}

TEST_F(PropChain, AButtonMovesTheTasksOnAtThePressAndWhenItsClockHasRunOut) {
    hs::GameObject* hud = hs::GameObject::Create("HUD");
    auto* ui = hud->AddComponent<UIController>();
    ui->clockTimer = hs::Ref<ClockTimer>(hud->AddComponent<ClockTimer>());
    PropController* button = AddProp("Button", true);
    button->prop.type = Object_Type::PROP_BUTTON;
    button->prop.isGrabbable = false;
    button->prop.timer = 5.0f;
    Start();
    button->Action();
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // The clock is set to 5 s, and the second move comes a little later: not yet after 5.4 s, but
    // done after 5.6 s.
    Seconds(5.4);
    EXPECT_EQ(manager->currentTaskIndex(), 1);
    Seconds(0.2);
    EXPECT_EQ(manager->currentTaskIndex(), 2);
    Seconds(3.1);
    EXPECT_TRUE(hub->isLevelComplete()) << "a button that is the last link completes the level";
}

TEST_F(PropChain, APouringPropPoursASecondAfterItIsFinished) {
    PropController* pour = AddProp("Pour", true);
    pour->prop.isPouring = true;
    pour->prop.isPreview = true;
    AddProp("Bowl", false)->prop.isPreview = true;
    Start();
    // Finishes the prop directly, without a press or a flight, so the second is counted from this
    // call.
    pour->SetProperties();
    // 57 frames lie just before the second's 60, and the 6 more below bring the count to 63.
    Seconds(0.95);
    EXPECT_FALSE(pour->prop.lastTimePour);
    Seconds(0.1);
    EXPECT_TRUE(pour->prop.lastTimePour) << "only now do the pour's animation events act";
    EXPECT_FALSE(hub->isLevelComplete()) << "the chain goes on from the pour, not from the finish";
}

}  // namespace
