// The controllers under content/anim/ that the game binds, driven by the parameter names the game sets.
#include <gtest/gtest.h>

#include "engine/anim/Anim.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"

namespace hs::testing {
namespace {

// Stands in for the game components that take these controllers' events.
class Receiver : public Component {
  public:
    std::vector<std::string> calls;
    void PlayBabyHappySound() { calls.push_back("PlayBabyHappySound"); }
    void OnPourAnimationEvent() { calls.push_back("OnPourAnimationEvent"); }
    void AnimationEvent() { calls.push_back("AnimationEvent"); }
};

// One scripted beat: the trigger is set, the frames are run, and the state name and one axis of
// the model's own transform are compared. Steps of a case share one object, so each starts from
// the state the one before left. The value is in degrees for 'r', a factor for 's' and local units
// for 'p'.
struct Step {
    const char* trigger;  // null: only wait
    float seconds;        // then wait this long
    const char* state;    // the state expected after
    char property;        // 'r' rotation, 's' scale, 'p' position, 0: none
    int axis;
    float value;
};

// A controller file name with its script. The events are the complete list of calls in the order
// they must arrive, so an empty list demands that none arrives.
struct Case {
    const char* controller;
    std::vector<Step> steps;
    std::vector<std::string> events;
};

class GameControllers : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        RegisterAnimTypes();
        // Each step name is bound to the method that records the same text, so the recorded calls
        // can be compared with the names in a case directly.
        Registry::Get()
            .Add<Receiver>("Receiver")
            .Step("PlayBabyHappySound", &Receiver::PlayBabyHappySound)
            .Step("OnPourAnimationEvent", &Receiver::OnPourAnimationEvent)
            .Step("AnimationEvent", &Receiver::AnimationEvent);
    }
};

TEST_P(GameControllers, AnswerTheGamesTriggers) {
    const Case& c = GetParam();
    std::string error;
    auto loaded = LoadAnimatorController(std::string(HS_SOURCE_DIR) + "/content/anim/" + c.controller, error);
    ASSERT_TRUE(loaded) << error;
    GameObject* o = GameObject::Create("Model");
    auto* receiver = o->AddComponent<Receiver>();
    auto* animator = o->AddComponent<Animator>();
    animator->controller = std::make_shared<AnimatorController>(std::move(*loaded));
    // Throws away whatever loading and setting up logged, so that the last check sees only the
    // lines the steps caused.
    Log::Drain();
    for (const Step& s : c.steps) {
        if (s.trigger) animator->SetTrigger(StringToHash(s.trigger));
        // The wait is turned into frames at 60 a second and rounded to the nearest: 1.1 s gives
        // 66. Plain truncation could lose a frame when the product lands just below a whole
        // number.
        for (int i = 0; i < static_cast<int>(s.seconds * 60 + 0.5f); ++i) Runtime::Get().RunFrame();
        std::string at = std::string(c.controller) + " after " + (s.trigger ? s.trigger : "waiting");
        EXPECT_EQ(animator->currentStateName(), s.state) << at;
        Transform& t = o->transform();
        // A step with property 0 also ends up reading the position, but the check further down is
        // skipped for it.
        glm::vec3 v = s.property == 'r'   ? t.localEulerAngles()
                      : s.property == 's' ? t.localScale()
                                          : t.localPosition();
        // Folds the angle into -180..180 so that it can be compared with signed values: 270
        // becomes -90 and 255 becomes -105. A closed door reading 359.99 then counts as -0.01,
        // near 0, not as a full turn away.
        if (s.property == 'r') v[s.axis] = std::remainder(v[s.axis], 360.0f);
        if (s.property) {
            EXPECT_NEAR(v[s.axis], s.value, 0.05f) << at;
        }
    }
    // Compares order and number as well as names, so an event fired twice fails just as a missing
    // one does.
    EXPECT_EQ(receiver->calls, c.events);
    EXPECT_TRUE(Log::Drain().empty());  // every trigger the game sets is one the controller has
}

INSTANTIATE_TEST_SUITE_P(
    Content, GameControllers,
    ::testing::Values(
        Case{"Door.json",
             {{"closed", 0.5f, "Closed", 'r', 1, 0},  // swallowed: it must not shut the door once opened
              {"inside", 1.1f, "OpenInside", 'r', 1, 90},
              {"closed", 1.0f, "Closed", 'r', 1, 0},
              {"outside", 1.1f, "OpenOutside", 'r', 1, -90},
              {"outside", 0.2f, "OpenOutside", 'r', 1, -90},  // no restart
              {"closed", 1.0f, "Closed", 'r', 1, 0}},
             {}},
        Case{
            "Fridge.json", {{"open", 1.0f, "Open", 'r', 1, -105}, {"closed", 0.9f, "Closed", 'r', 1, 0}}, {}},
        Case{"Cupboard.json",
             {{"outside", 0.7f, "Open", 'r', 1, 95}, {"closed", 0.6f, "Closed", 'r', 1, 0}},
             {}},
        Case{"Oven.json",
             {{"open", 0.8f, "Open", 'r', 0, 85},
              {"closed", 0.2f, "Closing", 0, 0, 0},
              {"open", 0.8f, "Open", 'r', 0, 85},  // the next use opens it again
              {"closed", 0.7f, "Closed", 'r', 0, 0}},
             {}},
        Case{"Baby.json",
             {{nullptr, 1.2f, "Idle", 's', 1, 1.04f},
              {"happy", 3.1f, "Happy", 0, 0, 0},
              {"cry", 0.1f, "Cry", 'r', 2, 6},
              {"playing", 0.4f, "Playing", 'r', 1, 18}},
             {"PlayBabyHappySound"}},  // 1 s into the happy loop; the next would come at 4 s
        Case{"ButtonPulse.json",
             {{nullptr, 0.5f, "Pulse", 's', 0, 1.08f}, {nullptr, 0.5f, "Pulse", 's', 0, 1.0f}},
             {}},
        Case{"Prop.json",
             {{"jump", 0.2f, "Jump", 'p', 1, 0.25f},
              {nullptr, 0.5f, "Idle", 'p', 1, 0},
              {"isComplete", 0.1f, "Complete", 0, 0, 0},
              {"pour", 1.0f, "Pour", 'r', 2, -100},
              {nullptr, 1.1f, "Idle", 'r', 2, 0}},
             {"OnPourAnimationEvent", "AnimationEvent"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names in gtest may hold only letters, digits and underscores, so the name is cut at
        // the dot: "Door.json" runs as "Door". Two cases for the same controller would clash, as
        // the names must also be unique.
        std::string name = info.param.controller;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace hs::testing
