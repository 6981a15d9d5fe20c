/*
 * Checks delayed calls, coroutines and the clock by stepping whole frames of a fixed clock, 60 to
 * the second. A Timed component counts its delayed calls in fired and writes the points its
 * routines reach into steps, so a test starts some work, runs frames and compares both.
 * StartCoroutine runs a body at once up to its first wait, and the frames stepped afterwards
 * resume it.
 */
#include <gtest/gtest.h>

#include "engine/core/RoutineScheduler.hpp"
#include "tests/engine/core/Recorder.hpp"

namespace hs::testing {
namespace {

class Timed : public Component {
  public:
    int fired = 0;
    std::vector<std::string> steps;
    void Fire() { ++fired; }

    Routine Waits(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("after-seconds");
        co_await NextFrame{};
        steps.push_back("after-frame");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("after-realtime");
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await WaitForSeconds{0.1f};
        steps.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer-end");
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until");
    }
};

Timed* MakeTimed() {
    return GameObject::Create("T")->AddComponent<Timed>();
}

// Runs frames until `seconds` of unscaled time have passed on the fixed clock.
void RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.48 s is 28.8 and runs 29 frames, 0.05 s runs 3.
    // The delayed call test rests on this, since its 0.5 s is 30 frames, between 29 and 32.
    StepFrames(static_cast<int>(seconds * 60.0 + 0.5));
}

TEST(Timers, DelayedCallRunsOnceWhenItsTimeHasCome) {
    Timed* t = MakeTimed();
    t->Invoke(&Timed::Fire, 0.5f);
    EXPECT_TRUE(t->IsInvoking());
    RunSeconds(0.48);
    EXPECT_EQ(t->fired, 0);
    RunSeconds(0.05);
    EXPECT_EQ(t->fired, 1);
    EXPECT_FALSE(t->IsInvoking());
    RunSeconds(1);
    EXPECT_EQ(t->fired, 1);
}

TEST(Timers, DelayedCallsSurviveDeactivationButRoutinesStop) {
    Timed* t = MakeTimed();
    t->Invoke(&Timed::Fire, 0.2f);
    t->StartCoroutine(t->Waits(0.2f));
    t->gameObject()->SetActive(false);
    RunSeconds(0.5);
    EXPECT_EQ(t->fired, 1) << "a delayed call runs on an inactive object";
    EXPECT_EQ(t->steps, std::vector<std::string>{"begin"}) << "the routine stopped with its object";
}

TEST(Timers, ARoutineCannotStartOnAnInactiveObject) {
    Timed* t = MakeTimed();
    t->gameObject()->SetActive(false);
    // Calling Waits only creates the routine; its body first runs inside StartCoroutine. A refused
    // start therefore leaves steps without even "begin".
    RoutineHandle h = t->StartCoroutine(t->Waits(0.1f));
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_TRUE(t->steps.empty());
}

TEST(Timers, TimeScaleZeroHoldsScaledWaitsAndDelayedCallsButNotRealtime) {
    Timed* t = MakeTimed();
    t->Invoke(&Timed::Fire, 0.1f);
    t->StartCoroutine(t->Waits(0.1f));
    t->StartCoroutine(t->Realtime(0.1f));
    Time::SetTimeScale(0.0f);
    RunSeconds(1.0);
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "after-realtime"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // The held waits go on from where they stood instead of being dropped, so 12 frames at normal
    // scale are enough for the 0.1 s waits and the extra NextFrame.
    RunSeconds(0.2);
    EXPECT_EQ(t->fired, 1);
    EXPECT_EQ(t->steps,
              (std::vector<std::string>{"begin", "after-realtime", "after-seconds", "after-frame"}));
}

TEST(Timers, CancelInvokeDropsEveryPendingCallOfThatComponentOnly) {
    Timed* a = MakeTimed();
    Timed* b = MakeTimed();
    a->Invoke(&Timed::Fire, 0.1f);
    a->Invoke(&Timed::Fire, 0.2f);
    b->Invoke(&Timed::Fire, 0.1f);
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
    a->Invoke(&Timed::Fire, 0.3f);  // a call asked for after the cancel still runs
    RunSeconds(0.5);
    // All three calls of this component would be due within the 0.5 s, so a count of 1 shows that
    // the first two were dropped and the later one kept.
    EXPECT_EQ(a->fired, 1);
    EXPECT_EQ(b->fired, 1);
}

TEST(Timers, DestroyedOwnersTakeTheirTimersWithThem) {
    Timed* t = MakeTimed();
    t->Invoke(&Timed::Fire, 0.1f);
    t->StartCoroutine(t->Waits(0.1f));
    Destroy(t->gameObject());
    RunSeconds(0.5);  // would crash or misbehave if either touched the freed component
    EXPECT_EQ(Runtime::Get().routines().running(), 0u);
}

TEST(Timers, NestedRoutinesRunToTheEndBeforeTheirCaller) {
    Timed* t = MakeTimed();
    t->StartCoroutine(t->Outer());
    EXPECT_EQ(t->steps, std::vector<std::string>{"inner-begin"});
    RunSeconds(0.2);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
}

TEST(Timers, StopCoroutineStopsOneAndWaitUntilPollsEachFrame) {
    Timed* t = MakeTimed();
    RoutineHandle first = t->StartCoroutine(t->Waits(0.1f));
    t->StartCoroutine(t->Until());
    // The 0.3 s run that follows is longer than the stopped routine's 0.1 s wait, so a routine
    // that had survived would have added "after-seconds".
    t->StopCoroutine(first);
    RunSeconds(0.3);
    EXPECT_EQ(t->steps, std::vector<std::string>{"begin"});
    t->flag = true;
    StepFrames(1);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "until"}));
}

TEST(Timers, ANextFrameWaitBegunInUpdateResumesInTheNextFrame) {
    class Starter : public Component {
      public:
        int frameStarted = -1, frameResumed = -1;
        void Update() override {
            // Starts the routine once only, as a new one each frame would keep overwriting
            // frameResumed. Resuming later in the same frame would leave both numbers equal.
            if (frameStarted < 0) {
                frameStarted = Time::frameCount();
                StartCoroutine(Body());
            }
        }
        Routine Body() {
            co_await NextFrame{};
            frameResumed = Time::frameCount();
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Starter>();
    StepFrames(3);
    EXPECT_EQ(s->frameResumed, s->frameStarted + 1);
}

TEST(Timers, ClockValuesFollowTheFixedClock) {
    StepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
    // Ticks are whole milliseconds and must not be cut down frame by frame: 60 frames of 16 ms
    // would make 960 instead of 1000.
    EXPECT_EQ(Time::TickCount(), 1000);
}

}  // namespace
}  // namespace hs::testing
