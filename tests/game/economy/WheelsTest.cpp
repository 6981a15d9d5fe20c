/*
 * Plays the two reward games of the level-complete popup from the spin to the payout and checks
 * their labels, buttons and the coin total. SetUp boots to the main menu with 100 coins, Open
 * shows one game and hides the other, Tap presses a button through the UI, and WatchVideo finishes
 * the rewarded ad that a tap has started. Stop only previews a prize; the coins are paid after
 * Collect, so the tests step several seconds before they read UserPrefs::totalCoins.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/economy/MiniWheel.hpp"
#include "game/economy/RewardWheel.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

const std::string kGames = "Canvas/LevelComplete/RewardGames";
const std::string kWheel = kGames + "/Wheel";
const std::string kMini = kGames + "/Mini";

// The level-complete popup of the real content over the main-menu scene, with the coin bar up and the
// game's own ad services: the reward games as a player meets them after a level.
class WheelsTest : public shell_testing::BootedGameWithUi {
  protected:
    void SetUp() override {
        BootedGameWithUi::SetUp();
        // The launch file and the accepted policy have to be in place before Boot, so that the
        // game starts with them.
        shell_testing::WriteLaterLaunchFile(folder);
        UserPrefs::isPolicyAccepted = true;
        Boot();
        ASSERT_NE(StepUntilScene(GameManager::kMainMenuScene, 120), -1);
        Step(2);
        // Set once the menu is up, so the 100 that the payout checks count from stands whatever
        // the boot loaded.
        UserPrefs::totalCoins = 100;
        UserPrefs::Save();
    }
    // Opens the popup with `game` as the reward game on offer.
    void Open(const std::string& game, bool isGameplay = true) {
        // The flag must stand before the game object comes up. A wheel opened with true is
        // expected to spin at once, one opened with false while SpinAgain shows is expected to
        // wait.
        Game().isGameplay = isGameplay;
        Menus().SpecialMenus("CoinsBar");
        Menus().SwitchMenu("LevelComplete");
        // The other game is hidden first, so that just one is on offer when the frame runs.
        Object(game == kWheel ? kMini : kWheel)->SetActive(false);
        Object(game)->SetActive(true);
        Step(1);
    }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    std::string TextOf(const std::string& path) const { return Object(path)->GetComponent<hs::Text>()->text; }
    bool IsPressable(const std::string& path) {
        // Marked dirty so that the answer takes in what changed since the last frame, such as a
        // button switched off by the tap just before. WhyNotPressable gives a reason or nothing,
        // and nothing means pressable.
        ui->MarkTreeDirty();
        return !ui->WhyNotPressable(*Object(path)->GetComponent<hs::Selectable>()).has_value();
    }
    void Tap(const std::string& path) {
        ui->MarkTreeDirty();
        hs::UiSystem::TapResult r = ui->Tap(*Object(path)->GetComponent<hs::Selectable>());
        // A failed assert leaves this helper alone: the failure is recorded with the path, and the
        // calling test goes on.
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    int Icons() {
        int count = 0;
        // A destroyed child can still be in the list, so it is ruled out before its component is
        // looked up.
        for (auto& child : Object(kGames + "/Icons")->children())
            if (!child->IsDestroyed() && child->GetComponent<CoinMove>()) ++count;
        return count;
    }
    // Holds the wheel still with the sector at clockwise `sector` (0 at the top) under the pointer.
    void TurnWheelTo(int sector) {
        // The disc has to stop first, or the step below would turn it on from the angle set here.
        // Sectors are 45 degrees wide, so sector 2 means 90 degrees about z.
        Object(kWheel + "/Disc")->GetComponent<AutoRotate>()->SetRotate(false);
        const float degrees = 45.0f * static_cast<float>(sector);
        Object(kWheel + "/Disc")
            ->transform()
            .SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, degrees))));
        // One frame for the wheel to notice the new sector before a test reads the multiplier or
        // taps Stop.
        Step(1);
    }
    RewardWheel& Wheel() { return *Object(kWheel)->GetComponent<RewardWheel>(); }
    // Needs an ad on screen, so a test calls SetHeld before the tap that asks for the video. The
    // step after Finish gives the game a frame to act on the reward.
    void WatchVideo() {
        hs::AdServices& ads = hs::Platform::Get().ads();
        ASSERT_TRUE(ads.FullScreenShowing().has_value()) << "a rewarded video should be on screen";
        ads.Finish(true);
        Step(1);
    }
};

TEST_F(WheelsTest, WheelAtFourPaysSixtyDoubledToOneTwentyAndCollectsOnce) {
    Open(kWheel);
    EXPECT_TRUE(Object(kWheel + "/Disc")->GetComponent<AutoRotate>()->isRotate) << "the wheel spins at once";
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "15 x Wheel Reward");
    EXPECT_FALSE(IsPressable(kWheel + "/Collect")) << "nothing to collect while the wheel turns";
    EXPECT_FALSE(IsPressable(kWheel + "/Double")) << "a video now would double nothing";
    // Sector 2 carries multiplier 4, and at 15 coins a unit the prize is 15 x 4 = 60.
    TurnWheelTo(2);
    ASSERT_EQ(Wheel().rewardMultiplier(), 4);
    Tap(kWheel + "/Stop");
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "15 X 4 = 60");
    EXPECT_FALSE(IsPressable(kWheel + "/Stop"));
    EXPECT_EQ(UserPrefs::totalCoins, 100) << "the result only previews the prize";

    hs::Platform::Get().ads().simulated(hs::AdService::Direct).SetHeld(hs::AdFormat::Rewarded, true);
    Tap(kWheel + "/Double");
    WatchVideo();
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "REWARD DOUBLED = 120");
    EXPECT_FALSE(IsPressable(kWheel + "/Double")) << "a prize doubles once";
    EXPECT_FALSE(Object(kWheel + "/SpinAgain")->activeSelf()) << "a doubled prize is not spun away";

    Tap(kWheel + "/Collect");
    // The icons are counted after each frame of one second and the highest count is kept, since a
    // single look could come before the last icon appears or after the first has gone.
    int most = 0;
    for (int f = 0; f < 60; ++f) {
        Step(1);
        most = std::max(most, Icons());
    }
    EXPECT_EQ(most, 6);
    EXPECT_FALSE(IsPressable(kWheel + "/Collect"));
    Wheel().CollectButtonClick();  // a second press, however it comes, pays nothing
    Step(3 * 60);
    // 100 at the start plus the doubled 120. The file is checked as well, because the total in
    // memory alone would not show that the payout was saved.
    EXPECT_EQ(UserPrefs::totalCoins, 220);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("totalCoins : 220 :"), std::string::npos);
    EXPECT_FALSE(Object(kWheel)->activeSelf()) << "two seconds after collect the popup moves on";
    EXPECT_TRUE(IsPressable("Canvas/LevelComplete/Popup 2/Level End Popup/Next"));
}

TEST_F(WheelsTest, TapBeforeAnySectorPaysNothing) {
    // Moves the pointer's tip away before the wheel opens, so it never meets a sector and the
    // multiplier is still 0 at the tap.
    Object(kWheel + "/Pointer/Tip")->GetComponent<hs::RectTransform>()->anchoredPosition = {0, 900};
    Open(kWheel);
    Tap(kWheel + "/Stop");
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "15 X 0 = 0");
    EXPECT_FALSE(IsPressable(kWheel + "/Double")) << "nothing to double";
    Tap(kWheel + "/Collect");
    Step(4 * 60);
    EXPECT_EQ(UserPrefs::totalCoins, 100);
}

// After a result the popup's wheel offers another spin for a video instead of that prize.
TEST_F(WheelsTest, SpinAgainAfterAResultSpinsAnewForAVideoAndPaysOnlyTheNewPrize) {
    Open(kWheel);
    EXPECT_FALSE(Object(kWheel + "/SpinAgain")->activeSelf()) << "no second spin while the first turns";
    TurnWheelTo(0);
    Tap(kWheel + "/Stop");
    // Kept for the check that it is not 60. If both spins won 60, a total of 160 could not tell
    // which prize was paid.
    const int first = Wheel().reward();
    ASSERT_TRUE(IsPressable(kWheel + "/SpinAgain"));
    hs::Platform::Get().ads().simulated(hs::AdService::Direct).SetHeld(hs::AdFormat::Rewarded, true);
    Tap(kWheel + "/SpinAgain");
    // Says what the running video is for, so it has to be set before the video ends.
    EXPECT_EQ(Variables::_rewardType, Object_Type::SPIN_AGAIN);
    WatchVideo();
    EXPECT_TRUE(Object(kWheel + "/Disc")->GetComponent<AutoRotate>()->isRotate);
    EXPECT_FALSE(Object(kWheel + "/SpinAgain")->activeSelf());
    EXPECT_FALSE(IsPressable(kWheel + "/Collect"));
    TurnWheelTo(2);
    Tap(kWheel + "/Stop");
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "15 X 4 = 60");
    ASSERT_NE(first, 60);
    Tap(kWheel + "/Collect");
    EXPECT_FALSE(Object(kWheel + "/SpinAgain")->activeSelf());
    Step(4 * 60);
    EXPECT_EQ(UserPrefs::totalCoins, 160);
}

TEST_F(WheelsTest, MenuWheelWithSpinAgainShowingWaitsForAPaidSpin) {
    // Switched on before Open, because the wheel decides whether to spin when it comes up.
    Object(kWheel + "/SpinAgain")->SetActive(true);
    Open(kWheel, false);
    EXPECT_FALSE(Object(kWheel + "/Disc")->GetComponent<AutoRotate>()->isRotate);
    // The ad is held on the mediation service here, where the tests of the popup after a level
    // hold it on Direct.
    hs::Platform::Get().ads().simulated(hs::AdService::Mediation).SetHeld(hs::AdFormat::Rewarded, true);
    Tap(kWheel + "/SpinAgain");
    WatchVideo();
    EXPECT_TRUE(Object(kWheel + "/Disc")->GetComponent<AutoRotate>()->isRotate);
    EXPECT_FALSE(Object(kWheel + "/SpinAgain")->activeSelf());
    EXPECT_EQ(TextOf(kWheel + "/RewardText"), "15 x Wheel Reward");
}

TEST_F(WheelsTest, MiniWheelLabelFollowsTheNeedleAndTheTapKeepsItsLastZone) {
    Open(kMini);
    std::set<std::string> seen;
    // The label is gathered over 90 frames, 1.5 s of sweep. 30, 45 and 75 are the amounts for
    // multipliers 2, 3 and 5.
    for (int f = 0; f < 90; ++f) {
        Step(1);
        seen.insert(TextOf(kMini + "/Live"));
    }
    EXPECT_TRUE(seen.count("30") && seen.count("45") && seen.count("75")) << "the sweep crosses every zone";
    Tap(kMini + "/Stop");
    // Read after the tap, so it belongs to the zone the needle stopped in. A label of 45 gives 45
    // / 15 = 3, and the result must then be the text for 3 and 45.
    const std::string live = TextOf(kMini + "/Live");
    const int multiplier = std::stoi(live) / 15;
    EXPECT_EQ(TextOf(kMini + "/RewardText"), RewardWheel::ResultText(multiplier, multiplier * 15));
    const glm::quat stopped = Object(kMini + "/Fan/Needle")->transform().localRotation();
    Step(30);
    EXPECT_EQ(Object(kMini + "/Fan/Needle")->transform().localRotation(), stopped) << "the needle stays put";
    Tap(kMini + "/Collect");
    Step(4 * 60);
    EXPECT_EQ(UserPrefs::totalCoins, 100 + multiplier * 15);
}

TEST_F(WheelsTest, MiniWheelPrizeDoublesOnceByVideoAndIsCollectedOnce) {
    Open(kMini);
    Step(20);
    EXPECT_FALSE(IsPressable(kMini + "/Collect"));
    EXPECT_FALSE(IsPressable(kMini + "/Double"));
    Tap(kMini + "/Stop");
    const int prize = std::stoi(TextOf(kMini + "/Live"));
    // With a prize of 0 the doubled total would equal the plain one, and the checks below would
    // prove nothing.
    ASSERT_GT(prize, 0);
    hs::Platform::Get().ads().simulated(hs::AdService::Direct).SetHeld(hs::AdFormat::Rewarded, true);
    Tap(kMini + "/Double");
    EXPECT_EQ(Variables::_rewardType, Object_Type::MINI_REWARD);
    WatchVideo();
    EXPECT_EQ(TextOf(kMini + "/RewardText"), "REWARD DOUBLED = " + std::to_string(2 * prize));
    EXPECT_FALSE(IsPressable(kMini + "/Double"));
    Tap(kMini + "/Collect");
    // Calls the handler directly, past the disabled button. With a prize of 30 the total must be
    // 160; a second payout would make it 220.
    Object(kMini)->GetComponent<MiniWheel>()->CollectButtonClick();
    Step(4 * 60);
    EXPECT_EQ(UserPrefs::totalCoins, 100 + 2 * prize);
}

}  // namespace
