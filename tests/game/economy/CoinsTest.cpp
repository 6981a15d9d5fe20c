/*
 * Checks that coins are paid exactly when they should be while the label, the flying text and the
 * cash icons catch up later. Each test loads a canvas with a known saved total, triggers a change
 * and steps simulated frames. It then compares up to three views of the money: the total in
 * memory, the saved total and the counter's label. These differ for a while by design, so the step
 * lengths in the tests are tied to the delays of the animations.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/economy/EconomyTestSupport.hpp"

namespace {

class CoinsTest : public economy_testing::EconomySceneTest {
  protected:
    // The total is saved before the canvas loads, so the counter shows it from its first frame.
    void Load(int coins) {
        UserPrefs::totalCoins = coins;
        UserPrefs::Save();
        LoadFixture("CoinsCanvas.json");
    }
    CoinsCounter& Counter() { return *Get<CoinsCounter>("Canvas/CoinsBar"); }
    MovableTextEffect& Effect() { return *Get<MovableTextEffect>("Canvas/Effect"); }
    hs::RectTransform* Rect(const std::string& path) { return Get<hs::RectTransform>(path); }
    std::string Label() { return Get<hs::Text>("Canvas/CoinsBar/Panel/Count")->text; }
    // The cash icons flying now.
    int Icons() {
        int count = 0;
        // A destroyed icon can still be listed under its parent, so it is left out of the count.
        for (auto& child : Object("Canvas/Icons")->children())
            if (!child->IsDestroyed() && child->GetComponent<CoinMove>()) ++count;
        return count;
    }
    // Runs `seconds` and returns the most icons seen flying at once.
    int MostIconsOver(float seconds) {
        int most = 0;
        // Icons come and go, so a single count at the end would miss the peak. The count is taken
        // after each of the 60 frames a second.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Step();
            most = std::max(most, Icons());
        }
        return most;
    }
};

struct CountCase {
    int saved;
    int change;
    int expectedTotal;
};

TEST_F(CoinsTest, AnimatedChangeIsSavedAtOnceAndCountedAfterADelay) {
    // The middle case goes below zero, 200 - 500 = -300, and is held at 0. The other two are plain
    // sums.
    for (CountCase c : {CountCase{100, 50, 150}, CountCase{200, -500, 0}, CountCase{300, -120, 180}}) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.change));
        Load(c.saved);
        EXPECT_EQ(Label(), std::to_string(c.saved));
        Counter().UpdateCoins(c.change);
        EXPECT_EQ(UserPrefs::totalCoins, c.expectedTotal);
        EXPECT_EQ(SavedCoins(), c.expectedTotal);

        StepSeconds(0.95f);
        EXPECT_EQ(Label(), std::to_string(c.saved)) << "the count waits 1.0 s";
        // 2.0 s have passed in all, which is 1.0 s into the count. Ease-out gives 1 - 0.5 * 0.5 =
        // 0.75, so going from 100 to 150 should read about 137, within a tolerance of 50 * 0.03 +
        // 1 = 2.5.
        StepSeconds(1.05f);  // halfway through the 2.0 s count: ease-out has covered three quarters
        const int halfway = std::stoi(Label());
        EXPECT_NEAR(halfway, c.saved + 0.75 * (c.expectedTotal - c.saved), std::abs(c.change) * 0.03 + 1);
        StepSeconds(1.1f);
        EXPECT_EQ(Label(), std::to_string(c.expectedTotal));
        EXPECT_FALSE(Counter().isCounting());
    }
}

TEST_F(CoinsTest, DeductionHasNoLowerBoundAndShowsAtOnce) {
    Load(50);
    // Unlike UpdateCoins, a deduction is not held at zero: 50 - 80 is saved and shown as -30, with
    // no delay and no count.
    Counter().CoinsDeduction(80);
    EXPECT_EQ(SavedCoins(), -30);
    EXPECT_EQ(Label(), "-30");
    EXPECT_FALSE(Counter().isCounting());
}

TEST_F(CoinsTest, ReactivatingMidCountShowsTheSavedTotalAndDropsTheCount) {
    Load(100);
    Counter().UpdateCoins(40);
    // 1.5 s is past the wait but only half a second into the count, so the label is still on its
    // way to 140.
    StepSeconds(1.5f);
    EXPECT_NE(Label(), "140");
    Object("Canvas/CoinsBar")->SetActive(false);
    Object("Canvas/CoinsBar")->SetActive(true);
    EXPECT_EQ(Label(), "140");
    EXPECT_FALSE(Counter().isCounting());
    // Long enough for the dropped count to have ended, so a leftover of it would still write to
    // the label.
    StepSeconds(3.0f);
    EXPECT_EQ(Label(), "140");
    EXPECT_EQ(SavedCoins(), 140);
}

struct FlightCase {
    int coins;
    int icons;
};

TEST_F(CoinsTest, FlightPaysItsCoinsOnceAndSendsAtMostSixIcons) {
    // The number of icons is the size of the change, capped at six: 1 gives 1, 100 gives 6 and -3
    // gives 3. The coins paid are always the full change.
    for (FlightCase c : {FlightCase{1, 1}, FlightCase{100, 6}, FlightCase{-3, 3}}) {
        SCOPED_TRACE(c.coins);
        Load(500);
        Effect().OnObjectEnable(glm::vec3(400, 500, 0), c.coins);
        EXPECT_TRUE(Object("Canvas/Effect")->activeSelf());
        EXPECT_EQ(Get<hs::Text>("Canvas/Effect")->text, std::to_string(c.coins));
        Step(2);
        EXPECT_EQ(SavedCoins(), 500 + c.coins) << "the counter is told as the flight starts";
        EXPECT_EQ(Icons(), 1) << "icons come one by one";
        EXPECT_EQ(MostIconsOver(1.0f), c.icons);
        // Together with the steps above this is just over 3 s, enough for the counter's 1.0 s wait
        // and 2.0 s count to end before the label is read.
        StepSeconds(2.0f);
        EXPECT_EQ(Icons(), 0) << "every icon goes after its flight";
        EXPECT_FALSE(Object("Canvas/Effect")->activeSelf());
        EXPECT_EQ(SavedCoins(), 500 + c.coins);
        EXPECT_EQ(Label(), std::to_string(500 + c.coins));
    }
}

TEST_F(CoinsTest, FlightFromAToBChangesCoinsOnlyWhenAskedAndOnlyPastThirtyPercent) {
    for (bool updates : {false, true}) {
        SCOPED_TRACE(updates);
        Load(300);
        Effect().OnObjectEnableAtoB(glm::vec3(100, 100, 0), Rect("Canvas/Target"), -40, updates);
        // The two reads, at 0.25 s and 0.40 s, lie on either side of the 30% mark. The change of
        // -40 shows only in the second one, and only when the flight was asked to make it.
        StepSeconds(0.25f);
        EXPECT_EQ(UserPrefs::totalCoins, 300);
        StepSeconds(0.15f);
        EXPECT_EQ(UserPrefs::totalCoins, updates ? 260 : 300);
        StepSeconds(2.0f);
        EXPECT_EQ(SavedCoins(), updates ? 260 : 300) << "paid once";
    }
}

// A price owed by a flight is paid even when the label is taken over or closed before the 30% mark.
TEST_F(CoinsTest, FlightCutShortStillMakesTheChangeItOwes) {
    Load(300);
    Effect().OnObjectEnableAtoB(glm::vec3(100, 100, 0), Rect("Canvas/Target"), -50, true);
    StepSeconds(0.1f);
    // The second flight takes over the label at 0.1 s, so the first has to pay its 50 now. Closing
    // the label then pays the 30 of the second: 300 - 50 - 30 = 220.
    Effect().OnObjectEnableAtoB(glm::vec3(100, 100, 0), Rect("Canvas/Target"), -30, true);
    StepSeconds(0.1f);
    Object("Canvas/Effect")->SetActive(false);
    EXPECT_EQ(SavedCoins(), 220);
    // Both flights would be over by now, so an unchanged total shows that neither paid twice.
    StepSeconds(2.0f);
    EXPECT_EQ(SavedCoins(), 220);
}

TEST_F(CoinsTest, IconSwingsAsideAndLandsOnItsMovingTarget) {
    Load(0);
    hs::GameObject* icon = hs::Instantiate(*Object("Canvas/Cash"), &Object("Canvas/Icons")->transform());
    icon->SetActive(true);
    auto* move = icon->GetComponent<CoinMove>();
    auto* self = icon->GetComponent<hs::RectTransform>();
    int started = 0, completed = 0;
    glm::vec2 landed(0.0f);
    move->OnStart.AddListener([&] { ++started; });
    move->OnComplete.AddListener([&] {
        ++completed;
        // The position is stored inside the callback because the icon destroys itself on landing
        // and cannot be read afterwards.
        landed = self->ScreenCenter();
    });
    // The reference turns false once the object is gone, which the raw `icon` pointer could not
    // tell.
    hs::Ref<hs::GameObject> alive(icon);
    const glm::vec2 start(200, 600);
    move->SetCoinsMove(glm::vec3(start, 0), Rect("Canvas/Target"));
    EXPECT_EQ(started, 1);

    StepSeconds(0.5f + 1.0f / 60);  // one frame's wait, then half the flight: the curve's peak
    const glm::vec2 target = Rect("Canvas/Target")->ScreenCenter();
    const glm::vec2 straight = start + (target - start) * 0.5f;
    EXPECT_NEAR(self->ScreenCenter().y, straight.y, 12.0f);
    // The bound of -540 leaves a tenth of the full 600 as slack for where the frame falls around
    // the peak.
    EXPECT_LT(self->ScreenCenter().x - straight.x, -540.0f)
        << "directionFactor -1 swings left by 600 at the peak";

    // The target moves in mid-flight. The two waits that follow end just before and just after the
    // full second of flight, so completion is pinned to that window.
    Rect("Canvas/Target")->anchoredPosition += glm::vec2(50, 0);
    StepSeconds(0.45f);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.1f);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(landed, Rect("Canvas/Target")->ScreenCenter()) << "the flight follows its target to the end";
    EXPECT_FALSE(alive) << "an icon destroys itself when it lands";
}

struct BannerCase {
    int buildIndex;
    const char* line;
    glm::vec2 position;
};

TEST_F(CoinsTest, SetPositionMovesThePanelClearOfTheBanner) {
    for (BannerCase c : {BannerCase{1, "No Banner", {-40, -40}}, BannerCase{2, "Banner", {-40, -140}}}) {
        SCOPED_TRACE(c.line);
        Load(0);
        hs::Runtime::Get().currentScene().buildIndex = c.buildIndex;
        Rect("Canvas/CoinsBar/Panel")->anchoredPosition = {0, 0};
        // Older log lines are thrown away, so the last line read below comes from SetPosition.
        hs::Log::Drain();
        Counter().SetPosition();
        const std::vector<hs::LogLine> lines = hs::Log::Drain();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, c.line);
        // The panel slides to its place, so the position is read once the move is over. With the
        // banner it ends 100 units lower, at -140 instead of -40.
        StepSeconds(0.6f);
        EXPECT_EQ(Rect("Canvas/CoinsBar/Panel")->anchoredPosition, c.position);
    }
}

TEST_F(CoinsTest, VideoCoinsSendTheBusinessEventAndAHundredCoinsFly) {
    Load(20);
    Variables::_rewardType = Object_Type::COINS;
    // Events sent while loading are emptied out first, so exactly one event can be expected from
    // the reward.
    hs::Platform::Get().analytics().Drain();
    Counter().CoinsReward();
    const std::vector<hs::AnalyticsEvent> events = hs::Platform::Get().analytics().Drain();
    ASSERT_EQ(events.size(), 1u);
    const hs::AnalyticsEvent& e = events[0];
    EXPECT_EQ(e.category, hs::AnalyticsCategory::Business);
    EXPECT_EQ(e.currency, "CASH");
    EXPECT_EQ(e.amount, 100);
    EXPECT_EQ(e.itemType, "COINS");
    EXPECT_EQ(e.itemId, "CASH");
    EXPECT_EQ(e.cartType, "AD");
    EXPECT_EQ(MostIconsOver(1.0f), 6);
    // The reward pays 20 + 100 = 120 as its flight starts. The label needs the further seconds to
    // finish its delayed count.
    StepSeconds(3.0f);
    EXPECT_EQ(SavedCoins(), 120);
    EXPECT_EQ(Label(), "120");
}

}  // namespace
