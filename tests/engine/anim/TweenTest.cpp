/*
 * Runs tweens frame by frame and compares values, callbacks and lifetimes with what the elapsed
 * time demands. The first tests start tweens straight on the shared AnimSystem, each tied to an
 * owner or to the transform it moves; the later ones go through the TransformTween and PathTween
 * components, most of them loaded from small JSON scenes by a fixture. Expected numbers count 60
 * frames to the second, so a one-second tween is half done after 30. The frame counts in a test
 * add up, so changing one moves the expectations after it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Anim.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/ContentFolder.hpp"

namespace hs::testing {
namespace {

// Runs whole engine frames, so component starts, time scaling and deferred work take part as well
// as the tweens.
void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFrame();
}

// An owner for value tweens, which need a component to belong to. The callbacks of the tests write
// to its fields.
class Counter : public Component {
  public:
    std::vector<int> values;
    int completions = 0;
};

Counter* MakeCounter(const char* name = "Counter") {
    return GameObject::Create(name)->AddComponent<Counter>();
}

TEST(ValueTween, StepsEveryFrameAndCompletesOnceAtItsEnd) {
    Counter* c = MakeCounter();
    // Starts outside the 0..10 range of the tween, so it cannot pass for a value the callback
    // delivered.
    float last = -1;
    int steps = 0;
    AnimSystem::Get()
        .Value(*c, 0, 10, 1.0f, [&](float v) { last = v, ++steps; })
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++c->completions; });
    Frames(30);
    EXPECT_NEAR(last, 5.0f, 0.01f);
    Frames(30);
    EXPECT_FLOAT_EQ(last, 10.0f);
    EXPECT_EQ(c->completions, 1);
    // One call a frame for 60 frames: the final value comes with the last step and not in an extra
    // call.
    EXPECT_EQ(steps, 60);
    Frames(10);  // done and gone
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(AnimSystem::Get().tweenCount(), 0u);
}

TEST(ValueTween, AnIntCountWaitsForItsDelayAndEndsOnTheExactTotal) {
    Counter* c = MakeCounter();
    AnimSystem::Get()
        .ValueInt(*c, 100, 160, 2.0f, [c](int v) { c->values.push_back(v); })
        .SetEase(Ease::OutQuad)
        .SetDelay(1.0f)
        .OnComplete([c] { ++c->completions; });
    // One frame short of the one-second delay, so no value may have been reported yet.
    Frames(59);
    EXPECT_TRUE(c->values.empty());
    Frames(121);  // 1 s of delay + 2 s of count
    ASSERT_FALSE(c->values.empty());
    EXPECT_EQ(c->values.back(), 160);
    EXPECT_EQ(c->completions, 1);
    // Repeated totals are allowed, but the count may never step back.
    EXPECT_TRUE(std::is_sorted(c->values.begin(), c->values.end()));
    // Ease-out: most of the count is done in the first half.
    EXPECT_GT(c->values[c->values.size() / 2], 100 + 60 * 3 / 4 - 2);
}

TEST(ValueTween, ScaledTweensStopWithGameTimeAndUnscaledOnesDoNot) {
    Counter* c = MakeCounter();
    float scaled = 0, unscaled = 0;
    AnimSystem& anim = AnimSystem::Get();
    anim.Value(*c, 0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    anim.Value(*c, 0, 1, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled(true);
    // Both tweens exist before the time scale drops to 0, so only the unscaled flag tells them
    // apart: 30 frames take one to 0.5 and leave the other at 0.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 0.01f);
}

TEST(TweenOwnership, ATweenDiesWithItsOwnerWithoutCallingBack) {
    Counter* c = MakeCounter();
    int calls = 0;
    // Steps and completion share one counter, so either kind of call after the owner is destroyed
    // shows up.
    AnimSystem::Get().Value(*c, 0, 1, 1.0f, [&](float) { ++calls; }).OnComplete([&] { ++calls; });
    GameObject* mover = GameObject::Create("Mover");
    AnimSystem::Get().Move(mover->transform(), {5, 0, 0}, 1.0f);
    Frames(10);
    int before = calls;
    Destroy(c->gameObject());
    // The move has no separate owner, so it must end with the object it moves. The count of 0
    // below covers both tweens.
    Destroy(mover);
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(AnimSystem::Get().tweenCount(), 0u);
}

TEST(TweenOwnership, KillByOwnerEndsOnlyThatObjectsTweens) {
    Counter* a = MakeCounter("A");
    Counter* b = MakeCounter("B");
    float va = 0, vb = 0;
    AnimSystem& anim = AnimSystem::Get();
    anim.Value(*a, 0, 1, 1.0f, [&](float v) { va = v; });
    anim.Value(*a, 0, 1, 1.0f, [&](float v) { va = v; });
    // The handle is built from the id and can still be asked after the tween has ended, when it
    // turns false.
    TweenHandle kept{anim.Value(*b, 0, 1, 1.0f, [&](float v) { vb = v; }).id()};
    Frames(10);
    // The tweens were started with the component as owner but are killed through its object; the
    // result is the number ended.
    EXPECT_EQ(anim.Kill(*a->gameObject()), 2);
    float frozen = va;
    Frames(10);
    EXPECT_EQ(va, frozen);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(anim.IsTweening(*a->gameObject()));
    // Killing with completion jumps to the end first.
    anim.Kill(*b->gameObject(), true);
    EXPECT_EQ(vb, 1.0f);
    // The handle is checked after one more frame, so the test asks only that the killed tween is
    // gone by then.
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST(TransformTweens, MoveScaleAndRotateFromWhereTheTargetIsWhenTheyStart) {
    GameObject* o = GameObject::Create("O");
    o->transform().SetPosition({1, 0, 0});
    o->transform().SetEulerAngles({0, 350, 0});
    AnimSystem& anim = AnimSystem::Get();
    anim.Move(o->transform(), {3, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    anim.Scale(o->transform(), {2, 2, 2}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 the short way is 20 degrees forward; the long way would be 340 back.
    anim.Rotate(o->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);  // the short way, through 360
    Frames(20);
    o->transform().SetPosition({2, 0, 0});  // moved during the delay: the move starts from here
    Frames(40);
    // After 60 frames the delay has used 30 and the move is half done: from 2 to 3 that is 2.5.
    // Had the start been taken when the tween was created, 1 to 3 would give 2.0.
    EXPECT_NEAR(o->transform().position().x, 2.5f, 0.02f);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-4f);
    // The angle may be reported as 10 or as -350; adding 360 before the fmod brings both to 10.
    EXPECT_NEAR(std::fmod(o->transform().eulerAngles().y + 360.0f, 360.0f), 10.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(o->transform().position().x, 3.0f, 1e-4f);
}

TEST(TransformTweens, YoyoLoopsGoThereAndBack) {
    GameObject* o = GameObject::Create("O");
    AnimSystem::Get()
        .MoveFromTo(o->transform(), {0, 0, 0}, {1, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4f);
    // Each of the two loops is one leg of 30 frames, so 16 frames into the second leg the object
    // has come back 16/30 of the way.
    Frames(16);
    EXPECT_NEAR(o->transform().position().x, 1.0f - 16.0f / 30.0f, 0.02f);
    Frames(14);
    EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-4f);
}

class TweenComponents : public ::testing::Test {
  protected:
    // The types are registered before any scene is loaded, as scenes name their components by
    // type. A failed ASSERT here keeps gtest from running the test body.
    void SetUp() override {
        RegisterAnimTypes();
        ASSERT_TRUE(content.Open("tweens"));
    }
    // Gives back the first root, so the scene text must hold at least one object. The scene keeps
    // ownership; the pointer is only borrowed.
    GameObject* Load(const std::string& objects) {
        auto faults = content.LoadScene(objects);
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].Text());
        return Runtime::Get().currentScene().roots().front().get();
    }
    ContentFolder content;
};

TEST_F(TweenComponents, ARotationTweenSwingsForwardAndBackFromWhereverItIs) {
    GameObject* door =
        Load(R"([{"name": "Door", "components": [{"type": "TransformTween", "property": "rotation",
        "from": [0, 270, 0], "to": [0, 360, 0], "duration": 1, "ease": "linear"}]}])");
    auto* tween = door->GetComponent<TransformTween>();
    // Brings the angle into one turn, so the end value of 360 reads as 0.
    auto yaw = [&] { return std::fmod(door->transform().localEulerAngles().y + 360.0f, 360.0f); };
    tween->PlayReverse();  // never played: stays shut
    Frames(10);
    // The door stands at 0 and not at its "from" of 270, so this also shows that the reverse did
    // not snap it there.
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    tween->PlayForward();
    Frames(30);
    EXPECT_NEAR(yaw(), 315.0f, 0.5f);
    tween->PlayReverse();  // contact ended half-way: back from there, in half the time
    Frames(15);
    // Half of the swing is 45 degrees, which gives the 315 above. A quarter of a second back takes
    // off 22.5 and gives 292.5.
    EXPECT_NEAR(yaw(), 292.5f, 0.5f);
    Frames(15);
    EXPECT_NEAR(yaw(), 270.0f, 0.01f);
    EXPECT_FALSE(tween->isPlaying());
    tween->PlayForward();
    Frames(70);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
}

TEST_F(TweenComponents, PauseHoldsPlayResumesAndAnInactiveTweenWaits) {
    GameObject* o =
        Load(R"([{"name": "Panel", "components": [{"type": "TransformTween", "property": "position",
        "from": [0, 0, 0], "to": [10, 0, 0], "duration": 1, "ease": "linear", "playOnStart": true}]}])");
    auto* tween = o->GetComponent<TransformTween>();
    Frames(31);  // Start runs on the first frame, then 30 frames of play
    // The tolerance of 0.2 covers one frame of travel, 10 / 60 = 0.167, in case the first frame
    // already moves the panel.
    EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.2f);
    tween->Pause();
    float held = o->transform().localPosition().x;
    Frames(20);
    EXPECT_EQ(o->transform().localPosition().x, held);
    // Play comes before the object is switched off, so what holds the panel now is being inactive
    // and no longer the pause.
    tween->Play();
    o->SetActive(false);
    Frames(20);
    EXPECT_EQ(o->transform().localPosition().x, held);
    o->SetActive(true);
    Frames(40);
    EXPECT_NEAR(o->transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(TweenComponents, AKilledTweenIsGoneAndTheNextPlayStartsAfresh) {
    GameObject* o = Load(R"([{"name": "Button", "components": [{"type": "TransformTween", "property": "scale",
        "from": [1, 1, 1], "to": [2, 2, 2], "duration": 1, "ease": "linear"}]}])");
    auto* tween = o->GetComponent<TransformTween>();
    tween->PlayForward();
    Frames(30);
    tween->Kill();
    EXPECT_EQ(tween->tween(), nullptr);
    float held = o->transform().localScale().x;
    Frames(10);
    EXPECT_EQ(o->transform().localScale().x, held);
    // New end values are set while no tween exists, and the next play builds on them: it ends at
    // 4, not at the old 2.
    tween->SetValues({0, 0, 0}, {4, 4, 4});
    tween->PlayForward();
    Frames(60);
    EXPECT_NEAR(o->transform().localScale().x, 4.0f, 1e-4f);
    Destroy(o);
    Frames(1);
    EXPECT_EQ(AnimSystem::Get().tweenCount(), 0u);
}

TEST_F(TweenComponents, APathTweenMovesEvenlyAlongPointsDrawnAsChildren) {
    // An L-shaped route of length 20: 10 along x, then 10 along z. The points sit under the car itself.
    GameObject* car =
        Load(R"([{"name": "Car", "components": [{"type": "PathTween", "pointsParent": {"ref": "Car/Route"},
        "duration": 4, "autoPlay": false, "orientToPath": true}],
        "children": [{"name": "Route", "children": [{"name": "A", "position": [10, 0, 0]},
                                                    {"name": "B", "position": [10, 0, 10]}]}]}])");
    auto* path = car->GetComponent<PathTween>();
    Frames(30);
    EXPECT_EQ(car->transform().position(), glm::vec3(0));  // waits for the race button
    path->Play();
    Frames(60);  // a quarter of the length
    EXPECT_NEAR(car->transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 0.01f);
    path->Pause();
    Frames(60);
    EXPECT_NEAR(car->transform().position().x, 5.0f, 0.05f);
    path->Play();
    // 60 + 90 of 240 frames is 0.625 of the length of 20, or 12.5: the first leg of 10 and 2.5
    // along z. The paused frames do not count.
    Frames(90);  // five eighths: the second leg
    EXPECT_NEAR(car->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 2.5f, 0.05f);
    EXPECT_NEAR(car->transform().forward().z, 1.0f, 0.01f);
    Frames(120);
    EXPECT_NEAR(car->transform().position().z, 10.0f, 1e-3f);
    EXPECT_FALSE(path->isPlaying());
}

TEST_F(TweenComponents, APathTweenFromAListCanBeSpeedBased) {
    GameObject* mom = Load(R"([{"name": "Mom", "position": [0, 0, 0], "components": [{"type": "PathTween",
        "points": [[0, 0, 6], [0, 0, 12]], "duration": 3, "isSpeedBased": true}]}])");
    // With isSpeedBased the duration of 3 is read as a speed, so 12 units take 4 s. Taken as a
    // time it would give z = 4 here instead of 3.
    Frames(60);  // 1 s at 3 units a second (Start plays it within the first frame)
    EXPECT_NEAR(mom->transform().position().z, 3.0f, 0.05f);
    Frames(180);
    EXPECT_NEAR(mom->transform().position().z, 12.0f, 1e-3f);
}

TEST_F(TweenComponents, APathTweenWithoutPointsStaysPutAndSaysSo) {
    GameObject* o =
        Load(R"([{"name": "Lost", "position": [1, 2, 3], "components": [{"type": "PathTween"}]}])");
    Log::Drain();
    Frames(30);
    // A path tween also plays by itself at Start unless autoPlay is off, so this is a second
    // attempt; the two together may log only one line.
    o->GetComponent<PathTween>()->Play();
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("PathTween on 'Lost' has no points"), std::string::npos);
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST(InterfaceTweens, APanelSlidesInOnItsAnchoredPositionAndBackOut) {
    GameObject* panel = GameObject::Create("Guide");
    auto* rect = panel->AddComponent<RectTransform>();
    auto* slide = panel->AddComponent<TransformTween>();
    // This property drives the RectTransform on the same object, which holds two numbers, so the z
    // of the end values has no effect.
    slide->property = TweenProperty::AnchoredPosition;
    slide->from = {-400, 20, 0};
    slide->to = {0, 20, 0};
    slide->ease = Ease::Linear;
    slide->PlayForward();
    Frames(30);
    EXPECT_NEAR(rect->anchoredPosition.x, -200.0f, 1.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 20.0f);
    Frames(30);
    slide->PlayReverse();
    Frames(60);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-400, 20));
    // A clip key moves it the same way.
    AnimationClip clip;
    // Keys are a time and four numbers, of which the anchored position takes the first two:
    // halfway from 0,0 to 100,50 is 50,25.
    clip.tracks.push_back(
        {"", ClipProperty::AnchoredPosition, "", {{0, {0, 0, 0, 0}}, {1, {100, 50, 0, 0}}}});
    clip.Sample(*panel, 0.5f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(50, 25));
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST(TweenEnds, PlayingTowardsAnEndItAlreadyReachedRunsNoCallbackAgain) {
    Counter* c = MakeCounter();
    int completions = 0, rewinds = 0;
    // Without auto-kill the tween outlives its end and can be played again in either direction. No
    // step callback is given, as only the ends matter here.
    Tween& t = AnimSystem::Get().Value(*c, 0, 1, 0.5f, nullptr).SetAutoKill(false);
    t.OnComplete([&] { ++completions; }).OnRewind([&] { ++rewinds; });
    TweenHandle h{t.id()};
    Frames(40);
    // The tween needs 30 frames and has had 40, so it already rests at its end and playing forward
    // must not complete it again.
    h.Get()->PlayForward();
    Frames(10);
    EXPECT_EQ(completions, 1);
    h.Get()->PlayBackwards();
    Frames(40);
    // The same at the other end: the first reverse reached the start and counted one rewind, and
    // this one has nowhere to go.
    h.Get()->PlayBackwards();
    Frames(10);
    EXPECT_EQ(rewinds, 1);
    // Leaving the start and reaching the end anew is a real completion, hence the total of 2.
    h.Get()->PlayForward();
    Frames(40);
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace hs::testing
