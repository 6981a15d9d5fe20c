/*
 * Animator tests that run real content: JSON controllers are written to a content folder, a scene
 * is loaded from them, the game runs frame by frame, and the state, pose and logged events are
 * checked. Triggers and parameters are set between frames and take effect in the next one, so the
 * frame counts are part of each expectation. Types and steps have to be registered before a scene
 * that names them is loaded. Other tests hand broken JSON to the controller reader, or run the
 * content checks and compare the fault texts they produce.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/anim/Anim.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/driver/Driver.hpp"
#include "tests/support/ContentCheckRun.hpp"
#include "tests/support/ContentFolder.hpp"

namespace hs::testing {
namespace {

// The frame counts in the tests rest on a step of 1/60 s, so 30 frames are half a second of game
// time.
void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFrame();
}

// Takes animation events; records each as "step:arg".
class EventLog : public Component {
  public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // Stays null unless a test sets it, and Jump then only logs. The log does not own the
    // animator.
    Animator* animator = nullptr;
    // Calls back into the animator while it is still handing out events, so the state changes in
    // the middle of a frame's event list.
    void Jump() {
        calls.push_back("Jump");
        if (animator) animator->Play("Idle");
    }
};

// Gives a scene an event list that can be filled from JSON. The list is only read by the step
// check here; no test fires it.
class EventSourceForTest : public Component {
  public:
    EventList onUse;
};

// A door swinging on its own pivot, a child light switched on half-way, and events on the opening.
constexpr const char* kDoor = R"({
  "parameters": [ {"name": "inside", "type": "trigger"}, {"name": "closed", "type": "trigger"} ],
  "entry": "Closed",
  "states": [ {"name": "Closed"}, {"name": "Open", "clip": "Open"}, {"name": "Closing", "clip": "Close"} ],
  "transitions": [ {"from": "Closed", "to": "Open", "conditions": [ {"param": "inside"} ]},
                   {"from": "Open", "to": "Closing", "conditions": [ {"param": "closed"} ]},
                   {"from": "Closing", "to": "Closed", "exitTime": 1} ],
  "clips": [
    {"name": "Open", "duration": 1,
     "tracks": [ {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
                 {"path": "Lamp", "property": "active", "keys": [[0, false], [0.5, true]]} ],
     "events": [ {"time": 0, "step": "Ping"}, {"time": 0.5, "step": "Say", "arg": "half"},
                 {"time": 1, "step": "Count", "arg": 3} ]},
    {"name": "Close", "duration": 0.5,
     "tracks": [ {"property": "rotation", "keys": [[0, [0, 90, 0]], [0.5, [0, 0, 0]]]} ]}
  ]
})";

// GoogleTest builds a new fixture for every test, so the folder and pointers are not carried over.
// The door and log pointers stay null until Door() has loaded a scene.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registration comes before any scene is loaded, because scenes name components, and clips
        // name event steps, by these strings.
        RegisterAnimTypes();
        Registry::Get()
            .Add<EventLog>("EventLog")
            .Step("Ping", &EventLog::Ping)
            .Step("Say", &EventLog::Say)
            .Step("Count", &EventLog::Count)
            .Step("Jump", &EventLog::Jump);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(content.Open("anim"));
        // The default controller. A test that wants another one writes its file first and then
        // passes that path to Door().
        content.Write("anim/Door.json", kDoor);
    }

    // Builds one object "Door" (with a child "Lamp") that plays `controller`.
    Animator* Door(const std::string& controller = "anim/Door.json") {
        // The path is spliced into the JSON as it stands, so it must need no escaping. Lamp starts
        // inactive, which makes the clip's "active" track visible when it switches the light on.
        auto faults = content.LoadScene(R"([{"name": "Door", "components": [
            {"type": "Animator", "controller": ")" +
                                        controller + R"("}, {"type": "EventLog"}],
            "children": [{"name": "Lamp", "active": false}]}])");
        // GoogleTest's fatal assertions work only in functions returning void, so a load fault is
        // reported here and the lookups below still run.
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].Text());
        door = Runtime::Get().FindByPath("Door");
        log = door->GetComponent<EventLog>();
        return door->GetComponent<Animator>();
    }

    // In degrees. The door's two clips turn it about this axis alone, from 0 to 90 and back.
    float DoorYaw() const { return door->transform().localEulerAngles().y; }

    ContentFolder content;
    GameObject* door = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheClipWhichPosesEventsAndConsumesTheTrigger) {
    Animator* a = Door();
    // Closed has no clip and its way out needs a trigger, so frames alone must not move it.
    Frames(5);
    EXPECT_TRUE(a->IsInState("Closed"));
    a->SetTrigger(StringToHash("inside"));
    // A single frame both takes the transition and starts the new clip, so the event at time 0 is
    // logged by the end of it.
    Frames(1);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_FALSE(a->IsTriggerSet(StringToHash("inside")));
    EXPECT_EQ(log->calls, std::vector<std::string>{"Ping"});
    // With the trigger's frame this makes 30 frames. Halfway between the keys 0 and 90 the yaw is
    // 45, and both the Lamp key and the "half" event at 0.5 s have been reached.
    Frames(29);  // 0.5 s into the clip
    EXPECT_NEAR(DoorYaw(), 45.0f, 0.5f);
    EXPECT_TRUE(door->transform().Find("Lamp")->gameObject()->activeSelf());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Ping", "Say:half"}));
    Frames(40);  // past the end: the pose holds and the last event fires once
    // 70 frames are about 1.17 s, past the clip's 1 s. The event placed exactly at the duration
    // must still fire, and must not repeat while the pose is held.
    EXPECT_NEAR(DoorYaw(), 90.0f, 0.01f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Ping", "Say:half", "Count:3"}));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipsEnd) {
    Animator* a = Door();
    a->SetTrigger(StringToHash("inside"));
    // Lets the opening run out, so the closing clip starts from a fully open door.
    Frames(70);
    a->SetTrigger(StringToHash("closed"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("Closing"));
    // 26 frames of Closing are about 0.43 s of a 0.5 s clip. An exit time of 1 means the whole
    // clip, so the transition is not due yet.
    Frames(25);
    EXPECT_TRUE(a->IsInState("Closing"));
    // Now 36 frames, past the 30 the clip lasts. Closed has no clip of its own, so the yaw checked
    // below is the last pose that Close left.
    Frames(10);
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, ATriggerSetWhereNoTransitionTakesItWaitsUntilOneDoes) {
    Animator* a = Door();
    a->SetTrigger(StringToHash("closed"));  // nothing to close yet
    Frames(3);
    EXPECT_TRUE(a->IsInState("Closed"));
    // A trigger is cleared by the transition that takes it, not by the passing of a frame.
    EXPECT_TRUE(a->IsTriggerSet(StringToHash("closed")));
    a->SetTrigger(StringToHash("inside"));
    // Two frames leave room for two transitions: "inside" takes the door to Open, then the stored
    // "closed" takes it on.
    Frames(2);
    // The waiting "closed" is taken as soon as the door is open.
    EXPECT_TRUE(a->IsInState("Closing"));
}

TEST_F(AnimatorTest, BoolsIntsAndAnyStateTransitions) {
    content.Write("anim/Mood.json", R"({
      "parameters": [ {"name": "happy", "type": "bool"}, {"name": "no", "type": "int", "default": 1},
                      {"name": "cry", "type": "trigger"} ],
      "states": [ {"name": "Idle"}, {"name": "Happy"}, {"name": "Wild"}, {"name": "Cry"} ],
      "transitions": [ {"from": "Idle", "to": "Happy", "conditions": [ {"param": "happy"} ]},
                       {"from": "Happy", "to": "Idle", "conditions": [ {"param": "happy", "equals": false} ]},
                       {"from": "Happy", "to": "Wild", "conditions": [ {"param": "happy"}, {"param": "no", "greater": 4} ]},
                       {"from": "any", "to": "Cry", "conditions": [ {"param": "cry"} ]},
                       {"from": "Cry", "to": "Idle", "conditions": [ {"param": "no", "equals": 0} ]} ]
    })");
    Animator* a = Door("anim/Mood.json");
    // The default is readable before the first frame has run.
    EXPECT_EQ(a->GetInteger(StringToHash("no")), 1);
    enum Op { Trigger, Reset, Bool, Int };
    // The rows build on one another: each changes one parameter, runs one frame and expects a
    // state, so their order matters. The value is ignored for Trigger and Reset. "greater" is
    // strict, so with "no" at 4 the state stays Happy and 5 moves it to Wild. The Reset row
    // withdraws the waiting trigger; otherwise "any" could lead back to Cry once the state has
    // left it.
    struct Step {
        Op op;
        const char* param;
        int value;
        const char* state;
    } steps[] = {
        {Bool, "happy", 1, "Happy"},
        {Int, "no", 4, "Happy"},
        {Int, "no", 5, "Wild"},
        {Trigger, "cry", 0, "Cry"},
        {Trigger, "cry", 0, "Cry"},  // "any" never re-enters the state playing;
                                     // the trigger waits
        {Reset, "cry", 0, "Cry"},
        {Int, "no", 0, "Idle"},
        {Bool, "happy", 0, "Idle"},
    };
    for (const Step& s : steps) {
        // The animator's setters take the hash of a parameter's name, not the name itself.
        int32_t id = StringToHash(s.param);
        switch (s.op) {
            case Trigger:
                a->SetTrigger(id);
                break;
            case Reset:
                a->ResetTrigger(id);
                break;
            case Bool:
                a->SetBool(id, s.value != 0);
                break;
            case Int:
                a->SetInteger(id, s.value);
                break;
        }
        // Exactly one frame per row, which also shows that transitions do not chain within a
        // frame: when "no" becomes 0 the state goes from Cry to Idle and is still Idle at the end,
        // although "happy" is true and would lead on to Happy in the next frame.
        Frames(1);
        EXPECT_EQ(a->currentStateName(), s.state) << s.param << " = " << s.value;
    }
}

TEST_F(AnimatorTest, SpeedEnableAndUnscaledTime) {
    Animator* a = Door();
    a->speed = 2;
    a->SetTrigger(StringToHash("inside"));
    Frames(15);  // the trigger's frame plays too: 15 frames at double speed are 0.5 s
    EXPECT_NEAR(DoorYaw(), 45.0f, 0.5f);

    a->SetEnabled(false);  // holds its pose and state
    Frames(30);
    EXPECT_NEAR(DoorYaw(), 45.0f, 0.5f);
    // Enabling must resume where the clip stopped, neither restarting it nor catching up on the 30
    // frames missed.
    a->SetEnabled(true);
    a->speed = 1;
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(DoorYaw(), 45.0f, 0.5f);  // game time stopped
    // Unscaled time runs on while the time scale is 0, so 30 frames at speed 1 carry the clip from
    // 0.5 s to its end at 1 s.
    a->useUnscaledTime = true;
    Frames(30);
    EXPECT_NEAR(DoorYaw(), 90.0f, 0.01f);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLap) {
    content.Write("anim/Pulse.json", R"({
      "states": [ {"name": "Pulse", "clip": "Pulse"} ],
      "clips": [ {"name": "Pulse", "duration": 0.5, "loop": true,
                  "tracks": [ {"property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]]} ],
                  "events": [ {"time": 0, "step": "Ping"} ]} ]
    })");
    Animator* a = Door("anim/Pulse.json");
    Frames(66);  // 1.1 s: laps started at 0, 0.5 and 1.0 s
    // One Ping per lap start, the first lap included.
    EXPECT_EQ(log->calls.size(), 3u);
    // Normalized time goes on counting across laps instead of wrapping: 1.1 s over a 0.5 s clip is
    // 2.2, two full laps and a fifth of the third.
    EXPECT_NEAR(a->normalizedTime(), 2.2f, 0.01f);
    Frames(9);  // a quarter into the lap: the peak
    // 75 frames are 1.25 s, which is 0.25 s into the third lap, where the scale key is 2.
    EXPECT_NEAR(door->transform().localScale().x, 2.0f, 0.05f);
}

TEST_F(AnimatorTest, AnEventThatChangesStateEndsTheRestOfThatFramesEvents) {
    content.Write("anim/Jumpy.json", R"({
      "states": [ {"name": "Jump", "clip": "Jump"}, {"name": "Idle"} ],
      "clips": [ {"name": "Jump", "duration": 1,
                  "events": [ {"time": 0, "step": "Jump"}, {"time": 0, "step": "Ping"} ]} ]
    })");
    Animator* a = Door("anim/Jumpy.json");
    // Has to be set before the first frame, since the events at time 0 fire in it. This controller
    // names no entry, so it starts in the first state listed, Jump.
    log->animator = a;
    // The extra frames show that Ping, listed after Jump at the same time, is dropped for good and
    // not delivered late.
    Frames(3);
    EXPECT_EQ(log->calls, std::vector<std::string>{"Jump"});
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesChangeNothingAndWarnOnce) {
    Animator* a = Door();
    // Clears what loading may have logged, so the count below covers just the calls that follow.
    Log::Drain();
    // Three different mistakes, made three times over: nine calls, but one warning for each
    // mistake makes three.
    for (int i = 0; i < 3; ++i) {
        a->SetTrigger(StringToHash("open"));
        a->SetBool(StringToHash("inside"), true);  // a trigger, not a bool
        a->Play("Ajar");
    }
    Frames(2);
    // Had SetBool set the trigger "inside" after all, the door would be open by now.
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_EQ(Log::Drain().size(), 3u);
}

TEST_F(AnimatorTest, ScenesDriveAnimatorsThroughNamedSteps) {
    Door();
    Frames(1);
    // Called as a step, SetTrigger takes the parameter's name as a string, where the C++ calls
    // above pass its hash.
    StepResult r = CallStep(*door, "Animator", "SetTrigger", {Value(std::string("inside"))});
    ASSERT_TRUE(r.ok) << r.error;
    // The clip lasts 60 frames; one more makes sure its end is reached despite rounding.
    Frames(61);
    EXPECT_NEAR(DoorYaw(), 90.0f, 0.01f);
    // Play goes straight to the named state, with no need for the "closed" trigger that its
    // transition asks for.
    ASSERT_TRUE(CallStep(*door, "Animator", "Play", {Value(std::string("Closing"))}).ok);
    Frames(31);
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, ACopiedAnimatorAnimatesItsOwnHierarchy) {
    Animator* a = Door();
    GameObject* copy = Instantiate(*door);
    // Triggers the copy alone. The checks below show that it turns its own door and its own Lamp
    // while the source stays closed.
    copy->GetComponent<Animator>()->SetTrigger(StringToHash("inside"));
    Frames(70);
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(copy->transform().Find("Lamp")->gameObject()->activeSelf());
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.01f);
    EXPECT_TRUE(a->IsInState("Closed"));
    // The original must still play after the copy is gone, so neither depends on the other's life.
    Destroy(copy);
    Frames(1);
    a->SetTrigger(StringToHash("inside"));
    Frames(70);
    EXPECT_NEAR(DoorYaw(), 90.0f, 0.01f);
}

TEST_F(AnimatorTest, AnimatorsThatHoldStillLeaveTheFramesWorkUntilTold) {
    std::string doors = "[";
    // These doors have no Lamp child, so that track of the Open clip has no target; the rotation
    // must play all the same.
    for (int i = 0; i < 200; ++i) {
        doors +=
            std::string(i ? "," : "") + R"({"name": "Door)" + std::to_string(i) +
            R"(", "components": [{"type": "Animator", "controller": "anim/Door.json"}, {"type": "EventLog"}]})";
    }
    ASSERT_TRUE(content.LoadScene(doors + "]").empty());
    Frames(2);
    // A state with no clip and no transition ready to be taken leaves nothing to do, so none of
    // the 200 animators takes part in the frame.
    EXPECT_EQ(AnimSystem::Get().animatorCount(), 0u);
    Animator* a = Runtime::Get().FindByPath("Door7")->GetComponent<Animator>();
    // Setting a parameter has to wake a sleeping animator, or the trigger would never be looked
    // at. The count shows that its neighbours sleep on.
    a->SetTrigger(StringToHash("inside"));
    Frames(1);
    EXPECT_EQ(AnimSystem::Get().animatorCount(), 1u);
    Frames(70);  // open and posed: asleep again, and still open
    EXPECT_EQ(AnimSystem::Get().animatorCount(), 0u);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 0.01f);
    // Waking must work a second time, after a clip has been played and held. 60 frames cover the
    // 30 of Closing and the return to Closed.
    a->SetTrigger(StringToHash("closed"));
    Frames(60);
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_NEAR(a->transform().localEulerAngles().y, 0.0f, 0.01f);
}

// Each broken controller is refused with a message that names the fault.
TEST(AnimatorControllerLoad, RefusesBrokenControllersNamingTheFault) {
    // The message is a fragment looked for inside the error, so the text around it may change. A
    // wrong number can be one of size as well as of kind: a duration of 1e300 is refused like 0,
    // and a default of 4294967296, which is 2 to the power of 32, does not fit a 32-bit integer.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"entry": "Open", "states": [{"name": "Closed"}]})", "entry state 'Open' does not exist"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transition 0: goes to unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]})",
         "goes from unknown state 'Z'"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "state A: plays unknown clip 'Nope'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "open"}]}]})",
         "unknown parameter 'open'"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "n", "equals": true}]}]})",
         "compared with an integer"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is listed twice"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1,
             "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
         "clip C: track 0: unknown property 'colour'"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1,
             "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [2, [1, 0, 0]]]}]}]})",
         "key 1: time 2.000000 lies outside the clip's duration"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1,
             "tracks": [{"property": "scale", "keys": [[0.5, [1, 1, 1]], [0.2, [2, 2, 2]]]}]}]})",
         "keys must be in ascending time"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1,
             "tracks": [{"property": "rotation", "keys": [[0, [0, 90]]]}]}]})",
         "expected a value of three numbers"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1,
             "tracks": [{"property": "material._Color", "keys": [[0, [1, 1, 1, 1]], [1, 0.5]]}]}]})",
         "expected a colour of four numbers"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 0}]})", "needs a \"duration\""},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1e300}]})",
         "needs a \"duration\""},
        {R"({"parameters": [{"name": "n", "type": "int", "default": 4294967296}], "states": [{"name": "A"}]})",
         "a default fits"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "duration": 1, "events": [{"time": 3, "step": "X"}]}]})",
         "event 0: time lies outside"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The text must be well-formed JSON, since a syntax error would throw in the parser before
        // the controller reader saw it. A refusal is an empty optional with the reason in the
        // error string.
        auto controller = ReadAnimatorController(nlohmann::json::parse(c.json), error);
        EXPECT_FALSE(controller.has_value()) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(AnimContentCheck, NamesTracksWithoutTargetsEventsWithoutReceiversAndPathsWithoutPoints) {
    RegisterAnimTypes();
    // Registers Ping alone, so the clip's Say and Count events find no component to receive them.
    Registry::Get().Add<EventLog>("EventLog").Step("Ping", &EventLog::Ping);
    ContentFolder content;
    ASSERT_TRUE(content.Open("anim-check"));
    content.Write("anim/Door.json", kDoor);
    // Door lacks the Lamp child, and Car has no points. Route is the counterexample: its points
    // parent has a child, so it must raise no fault.
    content.LoadScene(R"([{"name": "House", "children": [
        {"name": "Door", "components": [{"type": "Animator", "controller": "anim/Door.json"}, {"type": "EventLog"}]},
        {"name": "Car", "components": [{"type": "PathTween", "autoPlay": false}]},
        {"name": "Route", "components": [{"type": "PathTween", "pointsParent": {"ref": "House/Route/Points"}}],
         "children": [{"name": "Points", "children": [{"name": "P1"}]}]}]}])");
    std::vector<DataFault> faults;
    // The check is run once per root object and adds to the same list, so faults gather in scene
    // order.
    for (const auto& root : Runtime::Get().currentScene().roots())
        CheckAnimContent(*root, "scenes/Main.json", faults);
    std::vector<std::string> texts;
    for (auto& f : faults) texts.push_back(f.Text());
    // Comparing the whole list also proves what is absent: track 0, which turns the door itself,
    // and the Ping event raise nothing. Tracks are numbered from 0, so Lamp's is track 1.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "scenes/Main.json: House/Door: clip Open of anim/Door.json: track 1 animates 'Lamp', "
                  "which is no child of this object",
                  "scenes/Main.json: House/Door: clip Open of anim/Door.json: no component of this object "
                  "has a step Say taking one argument",
                  "scenes/Main.json: House/Door: clip Open of anim/Door.json: no component of this object "
                  "has a step Count taking one argument",
                  "scenes/Main.json: House/Car: PathTween has no points (children of pointsParent, or a "
                  "list of points)"}));
}

TEST(AnimContentCheck, AControllerThatFailsToLoadIsAFaultOfTheFieldNamingIt) {
    RegisterAnimTypes();
    ContentFolder content;
    ASSERT_TRUE(content.Open("anim-bad"));
    content.Write(
        "anim/Bad.json",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Gone", "exitTime": 1}]})");
    // A bad controller gives one fault and does not stop the load: the Door object is still
    // created, as the lookup at the end needs.
    auto faults = content.LoadScene(
        R"([{"name": "Door", "components": [{"type": "Animator", "controller": "anim/Bad.json"}]}])");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].Text().find("Door"), std::string::npos) << faults[0].Text();
    EXPECT_NE(faults[0].Text().find("controller anim/Bad.json: transition 0: goes to unknown state 'Gone'"),
              std::string::npos)
        << faults[0].Text();
    // The Animator stays inert.
    Frames(2);
    // Without a controller there is no state, and the name reads as empty.
    EXPECT_EQ(Runtime::Get().FindByPath("Door")->GetComponent<Animator>()->currentStateName(), "");
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST_F(AnimatorTest, TheDriversQueryShowsTheStatePlaying) {
    Door();
    Driver driver;
    // Adds the "animator" part to the driver's query replies, so it has to come before the first
    // query.
    AddAnimQueryFields(driver);
    // Asks anew on every call, because a reply describes just the moment it was made. The lambda
    // returns the element by value, so it outlives the temporary document it was picked from.
    auto query = [&] {
        return nlohmann::json::parse(driver.Handle(R"({"cmd": "query", "path": "Door"})"))["animator"];
    };
    // No frame has run yet; the entry state is already in place once the scene is loaded.
    EXPECT_EQ(query()["state"], "Closed");
    ASSERT_TRUE(CallStep(*door, "Animator", "SetTrigger", {Value(std::string("inside"))}).ok);
    // The driver runs the frames itself here. 30 of them are 0.5 s of the 1 s clip, hence the
    // normalized time of 0.5.
    driver.Handle(R"({"cmd": "step", "frames": 30})");
    auto animator = query();
    EXPECT_EQ(animator["state"], "Open");
    EXPECT_NEAR(animator["normalizedTime"].get<float>(), 0.5f, 0.01f);
    EXPECT_EQ(animator["enabled"], true);
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST(AnimContentCheck, TheContentCheckRefusesAControllerNoSceneUsesYet) {
    // Pairs a fixture folder with a part of the output that must name its fault.
    struct Case {
        const char* fixture;
        const char* fault;
    };
    const Case cases[] = {
        {"content-anim-broken", "anim/Gate.json: transition 0: goes to unknown state 'Opened'"},
        {"content-sound-broken",
         "anim/Chatter.json: clip 'Talk': event PlayBabySound names sound 'sounds/no_such_babble.wav', which "
         "no content folder has"},
    };
    for (const Case& c : cases) {
        int exitCode = 0;
        // HS_SOURCE_DIR is a string literal joined to the path at compile time, so the fixtures
        // are found whatever the working directory is.
        std::string out = RunContentCheck(std::string(HS_SOURCE_DIR "/tests/fixtures/") + c.fixture, exitCode);
        // Both are needed: the exit code is what makes a calling script fail, and the text shows
        // that it failed for the expected reason.
        EXPECT_NE(exitCode, 0) << c.fixture;
        EXPECT_NE(out.find(c.fault), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST(AnimContentCheck, EventStepsMustNameStatesAndTriggersTheControllerHas) {
    RegisterAnimTypes();
    Registry::Get().Add<EventSourceForTest>("EventSourceForTest").Field("onUse", &EventSourceForTest::onUse);
    ContentFolder content;
    ASSERT_TRUE(content.Open("anim-steps"));
    // Switched on before the scene is loaded, so that the uses of steps in it are recorded for the
    // check below.
    content.library.CollectStepUses(true);
    content.Write("anim/Door.json", kDoor);
    content.LoadScene(R"([
      {"name": "Door", "components": [{"type": "Animator", "controller": "anim/Door.json"}]},
      {"name": "Button", "components": [{"type": "EventSourceForTest", "onUse": [
        {"target": {"ref": "Door"}, "component": "Animator", "step": "Play", "arg": "Open"},
        {"target": {"ref": "Door"}, "component": "Animator", "step": "Play", "arg": "Ajar"},
        {"target": {"ref": "Door"}, "component": "Animator", "step": "SetTrigger", "arg": "inside"},
        {"target": {"ref": "Door"}, "component": "Animator", "step": "SetTrigger", "arg": "opne"}]}]}])");
    std::vector<DataFault> faults;
    // Works from the recorded uses. Play's argument is held against the controller's states and
    // SetTrigger's against its triggers.
    CheckAnimSteps(content.library.stepUses(), "scenes/Main.json", faults);
    std::vector<std::string> texts;
    for (auto& f : faults) texts.push_back(f.Text());
    // Of the four entries in onUse, the first and third name things the controller has and must
    // stay silent. The index in the text counts from 0, so the faults are onUse[1] and onUse[3].
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "scenes/Main.json: Button: component EventSourceForTest, field onUse[1]: Animator.Play on "
            "'Door' names state 'Ajar', which anim/Door.json lacks",
            "scenes/Main.json: Button: component EventSourceForTest, field onUse[3]: Animator.SetTrigger "
            "on 'Door' names trigger 'opne', which anim/Door.json lacks"}));
}

}  // namespace
}  // namespace hs::testing
