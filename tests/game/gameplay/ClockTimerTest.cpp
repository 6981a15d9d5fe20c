// The HUD's task clock: its fill over the prop's seconds, the freeze while the game is paused, and a clock of
// no time at all.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/ClockTimer.hpp"
#include "tests/game/shell/RecordingSounds.hpp"

namespace {

// A HUD built in code, with no content loaded. The timer sits on the HUD and the clock face is a
// child, so hiding the face leaves the timer running while hiding the HUD takes both down.
class TaskClock : public ::testing::Test {
  protected:
    void SetUp() override {
        hs::Runtime::Reset();
        // Frames have a fixed length, so frame counts can stand for seconds: 60 frames are one.
        hs::Runtime::Get().SetClock(std::make_unique<hs::FixedClock>());
        hs::GameObject* hud = hs::GameObject::Create("HUD");
        timer = hud->AddComponent<ClockTimer>();
        face = hs::GameObject::Create("TaskClock", &hud->transform());
        // Hidden from the start, so that a face seen active was shown by the timer.
        face->SetActive(false);
        fill = face->AddComponent<hs::Image>();
        timer->clock = hs::Ref<hs::GameObject>(face);
        timer->timerFillbar = hs::Ref<hs::Image>(fill);
    }
    void TearDown() override { hs::Time::SetTimeScale(1.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hs::Runtime::Get().RunFrame();
            // Looks after every frame and stays true once set, so a clock that shows briefly and
            // hides again is still caught.
            everShown = everShown || face->activeSelf();
        }
    }
    int Count(SoundState s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

    std::vector<SoundState> sounds;
    // Built from sounds, so it has to be declared after it. It adds what is played to that list,
    // which Count then searches.
    RecordingSounds recording{sounds};
    ClockTimer* timer = nullptr;
    hs::GameObject* face = nullptr;
    hs::Image* fill = nullptr;
    bool everShown = false;
};

TEST_F(TaskClock, FillsOverThePropsSecondsThenSaysDoneAndHides) {
    timer->Timer(nullptr, 2.0f);
    Frames(60);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    // 121 frames in all, one past the 120 of a two-second clock, so the end has surely been
    // handled. The 31 frames further down likewise go one past half a second.
    Frames(61);
    EXPECT_EQ(Count(SoundState::DONE), 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(face->activeSelf()) << "the full clock stays a moment";
    Frames(31);
    EXPECT_FALSE(face->activeSelf());
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(TaskClock, APauseFreezesTheFillSilentlyAndTheClockGoesOnFromThere) {
    timer->Timer(nullptr, 2.0f);
    Frames(30);
    const float before = timer->progress();
    // Taken before the pause, so that even one tick in the 120 paused frames changes the count.
    const int ticks = Count(SoundState::CLOCK_TICKING);
    hs::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_FLOAT_EQ(timer->progress(), before);
    EXPECT_EQ(Count(SoundState::CLOCK_TICKING), ticks) << "ticking while paused";
    hs::Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_GT(timer->progress(), before);
    // 30 + 10 + 100 = 140 running frames cover the 120 needed, and 31 more let the full clock
    // hide.
    Frames(100 + 31);
    EXPECT_EQ(Count(SoundState::DONE), 1);
    EXPECT_FALSE(timer->isRunning());
}

// Leaving or restarting a level closes the HUD mid-clock: the clock must not stay up, frozen, on the
// next level's HUD.
TEST_F(TaskClock, TheHudClosingMidClockHidesTheClockAndSilencesIt) {
    timer->Timer(nullptr, 2.0f);
    Frames(30);
    ASSERT_TRUE(face->activeSelf());
    timer->gameObject()->SetActive(false);
    EXPECT_FALSE(timer->isRunning());
    timer->gameObject()->SetActive(true);
    // With the 30 frames before, this would be enough to finish a two-second clock, so a timer
    // that had merely paused would show its face or say done.
    Frames(120);
    EXPECT_FALSE(face->activeSelf()) << "the next HUD opens on the old clock";
    EXPECT_EQ(Count(SoundState::DONE), 0) << "an abandoned clock said done";
}

TEST_F(TaskClock, AClockOfNoTimeNeverShowsAndEndsAtOnce) {
    timer->Timer(nullptr, 0.0f);
    Frames(1);
    EXPECT_EQ(Count(SoundState::DONE), 1);
    Frames(31);
    // Even with no time to fill, the timer counts as running until its closing moment has passed.
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(everShown);
}

}  // namespace
