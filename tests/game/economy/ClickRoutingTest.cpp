/*
 * Taps the real buttons of the "Unlock" and "noCoins" dialogs and checks the coin total, the
 * unlocked levels and which dialogs stay open. The fixture boots the game to the main menu.
 * OpenUnlock then sets the shared state that the buttons act on: the pending kind, the price and
 * the receiver of the reward. Video rewards run through simulated ad services that are put on
 * hold, so the test decides when an ad ends and whether it pays.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/economy/OnClickEvents.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;

// The real "Unlock" and "noCoins" dialogs over the main-menu scene, with the game's own ad services: the
// click routing as a player meets it.
class ClickRoutingTest : public shell_testing::BootedGameWithUi {
  protected:
    void SetUp() override {
        BootedGameWithUi::SetUp();
        // The launch file and the accepted policy have to be in place before Boot, so that the
        // start leads to the main menu. A result of -1 means that the scene did not arrive within
        // 120 steps.
        shell_testing::WriteLaterLaunchFile(folder);
        UserPrefs::isPolicyAccepted = true;
        Boot();
        ASSERT_NE(StepUntilScene(GameManager::kMainMenuScene, 120), -1);
        Step(2);
        Menus().SpecialMenus("CoinsBar");
        Step(1);
    }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    // The tap goes through the UI system and does not call the handler directly, so a button that
    // cannot be tapped fails here with the system's own reason.
    void Tap(const std::string& path) {
        ui->MarkTreeDirty();
        hs::GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        hs::UiSystem::TapResult r = ui->Tap(*o->GetComponent<hs::Selectable>());
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    // The names come out in the order of the list below, not in the order of opening, so an
    // expected value with several names has to follow it.
    Strings SubMenus() const {
        Strings out;
        for (const char* name : {"Unlock", "ModeLocked", "noCoins", "RateUS", "Settings", "QuitConfirm"})
            if (Object("Canvas/" + std::string(name))->activeSelf()) out.push_back(name);
        return out;
    }
    // Opens "Unlock" as a screen does: the kind pending, the price set, the screen as the receiver.
    void OpenUnlock(Object_Type kind, int price, hs::GameObject* receiver) {
        Variables::_rewardType = kind;
        Variables::currentRequiredCoins = price;
        Game().SetRewardReferenceObject(receiver);
        Menus().SubMenu("Unlock");
        Step(1);
    }
    void SetCoins(int coins) {
        UserPrefs::totalCoins = coins;
        // Saving keeps the file equal to the total in memory, so a later look at the file shows
        // what the click itself wrote.
        UserPrefs::Save();
    }
};

TEST_F(ClickRoutingTest, CoinsUnlockWithTooFewCoinsOffersTheVideoAndTheVideoPaysAHundred) {
    Menus().SwitchMenu("LevelSelection");
    Step(1);
    SetCoins(120);
    OpenUnlock(Object_Type::LEVELUNLOCK, 200, Object("Canvas/LevelSelection"));
    EXPECT_EQ(Object("Canvas/Unlock/Panel/Price/Amount")->GetComponent<hs::Text>()->text, "200");
    // 120 coins do not cover 200, so the press swaps the dialog for the offer and leaves coins and
    // levels as they were.
    Tap("Canvas/Unlock/Panel/CoinsUnlock");
    EXPECT_EQ(SubMenus(), Strings{"noCoins"});
    EXPECT_EQ(UserPrefs::totalCoins, 120);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);

    // Held, the ad stays on screen until Finish is called, so its showing can be checked first.
    // This button uses the direct service, while WatchVideo in the last test uses mediation.
    hs::Platform::Get().ads().simulated(hs::AdService::Direct).SetHeld(hs::AdFormat::Rewarded, true);
    Tap("Canvas/noCoins/Panel/CoinsWatchVideo");
    // The video press replaces the pending level unlock with COINS, so the test has to open the
    // dialog afresh before it can buy the level.
    EXPECT_EQ(Variables::_rewardType, Object_Type::COINS);
    ASSERT_TRUE(hs::Platform::Get().ads().FullScreenShowing().has_value());
    hs::Platform::Get().ads().Finish(true);
    // The reward is 120 + 100 = 220, and four seconds leave time for the coins to fly and be
    // counted.
    Step(4 * 60);
    EXPECT_EQ(UserPrefs::totalCoins, 220);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("totalCoins : 220 :"), std::string::npos);

    // Back at the level card, the dialog now takes the price through the counter and opens the level.
    Tap("Canvas/noCoins/Panel/Close");
    OpenUnlock(Object_Type::LEVELUNLOCK, 200, Object("Canvas/LevelSelection"));
    Tap("Canvas/Unlock/Panel/CoinsUnlock");
    // The price leaves 220 - 200 = 20, and the first episode's count goes from 0 to 1.
    EXPECT_EQ(UserPrefs::totalCoins, 20);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 1);
    EXPECT_EQ(Object("Canvas/CoinsBar/Panel/Count")->GetComponent<hs::Text>()->text, "20")
        << "the deduction shows on the counter at once";
    EXPECT_EQ(SubMenus(), Strings{});
}

// A coins press must never take coins for nothing: a kind without a receiver keeps the total.
TEST_F(ClickRoutingTest, CoinsUnlockTakesNothingWhenNothingCanReceiveThePendingKind) {
    struct Case {
        const char* name;
        Object_Type kind;
    };
    for (const Case& c : {Case{"a dress without the looks shop", Object_Type::WOMEN_DRESS},
                          Case{"a level unlock without the level selection", Object_Type::LEVELUNLOCK},
                          Case{"a kind the dialog cannot grant", Object_Type::UTENSILS},
                          Case{"nothing pending", Object_Type::NONE}}) {
        SCOPED_TRACE(c.name);
        // 500 coins cover the price of 200, so a shortage cannot be what stops the purchase. The
        // total is set again for each case, so one case cannot hide behind another.
        SetCoins(500);
        OpenUnlock(c.kind, 200, nullptr);
        Tap("Canvas/Unlock/Panel/CoinsUnlock");
        EXPECT_EQ(UserPrefs::totalCoins, 500);
        EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);
        EXPECT_EQ(SubMenus(), Strings{"Unlock"}) << "the offer stays open";
    }
}

TEST_F(ClickRoutingTest, WatchVideoAsksForTheKindAlreadyPendingAndOtherNamesOnlyClick) {
    SetCoins(10);
    OpenUnlock(Object_Type::LEVELUNLOCK, 200, Object("Canvas/MainMenu"));
    hs::Platform::Get().ads().simulated(hs::AdService::Mediation).SetHeld(hs::AdFormat::Rewarded, true);
    Tap("Canvas/Unlock/Panel/WatchVideo");
    EXPECT_EQ(Variables::_rewardType, Object_Type::LEVELUNLOCK);
    ASSERT_TRUE(hs::Platform::Get().ads().FullScreenShowing().has_value());
    // The ad ends without a reward, so the total stays at 10 for the checks below.
    hs::Platform::Get().ads().Finish(false);
    Step(1);

    // One button component is given each name in turn and clicked directly. With 10 coins against
    // a price of 200, a name taken for the coins press would open "noCoins", so the unchanged
    // dialog list shows that it was not. The lower-case "coinsunlock" shows that case matters.
    for (const char* name : {"shopToGameplay", "TapToStart", "shop", "tap", "coinsunlock"}) {
        SCOPED_TRACE(name);
        OnClickEvents* routing = Object("Canvas/Unlock/Panel/CoinsUnlock")->GetComponent<OnClickEvents>();
        routing->buttonName = name;
        routing->CustomClickUp();
        Step(1);
        EXPECT_EQ(UserPrefs::totalCoins, 10);
        EXPECT_FALSE(hs::Platform::Get().ads().FullScreenShowing().has_value());
        EXPECT_EQ(SubMenus(), Strings{"Unlock"});
    }
}

}  // namespace
