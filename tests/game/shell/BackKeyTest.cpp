/*
 * Presses the escape key in the menu scene and checks which menu is left, how many click sounds
 * were played and whether the game asked to quit. Each test opens the scene for one kind of
 * launch, brings up a menu, and goes through Escape, which plays a whole press and release. A
 * dialog on top takes the key before the menu under it does.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;
using shell_testing::MenuSceneTest;
using Strings = std::vector<std::string>;

class BackKeyTest : public MenuSceneTest {
  protected:
    // Old sounds are cleared so that Clicks counts this press alone. The frame after the release
    // lets the key be seen as up, so the next call is a new press.
    void Escape() {
        sounds.clear();
        hs::Input::Get().HoldKey("escape", true);
        Step();
        hs::Input::Get().HoldKey("escape", false);
        Step();
    }
    bool HasQuit() const { return hs::Platform::Get().application().IsQuitRequested(); }
    int Clicks() const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), SoundState::BUTTONCLICKSOUND));
    }
};

TEST_F(BackKeyTest, EachDialogClosesAloneAndTheGameNeverQuitsWhileOneIsOpen) {
    OpenMenuScene(Launch::LaterAccepted);
    for (const char* dialog : {"Settings", "RateUS", "ModeLocked", "Unlock"}) {
        Menus().SubMenu(dialog);
        ASSERT_EQ(SubMenus(), (Strings{dialog}));
        Escape();
        EXPECT_TRUE(SubMenus().empty()) << dialog;
        EXPECT_EQ(MainMenus(), (Strings{"MainMenu"})) << dialog;
        EXPECT_EQ(Clicks(), 1) << dialog;
        EXPECT_FALSE(HasQuit()) << dialog;
    }
}

TEST_F(BackKeyTest, TheBareMainMenuAsksBeforeQuittingAndOnlyTheQuitButtonQuits) {
    OpenMenuScene(Launch::LaterAccepted);
    // Discards the events sent while the scene opened, so the list compared at the end holds just
    // the quit.
    DesignEvents();
    Escape();
    EXPECT_EQ(SubMenus(), (Strings{"QuitConfirm"}));
    EXPECT_FALSE(HasQuit());
    Escape();  // the question is a dialog like any other
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_FALSE(HasQuit());

    Escape();
    Tap("Canvas/QuitConfirm/Panel/Stay");
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_FALSE(HasQuit());
    Escape();
    Tap("Canvas/QuitConfirm/Panel/Quit");
    EXPECT_TRUE(HasQuit());
    EXPECT_EQ(DesignEvents(), (Strings{"GameQuitMainMenu"}));
}

TEST_F(BackKeyTest, TheLevelSelectionGoesBackToTheMainMenu) {
    OpenMenuScene(Launch::LaterAccepted);
    Menus().SwitchMenu("LevelSelection");
    Escape();
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(BackKeyTest, ThePrivacyQuestionIsAnsweredNotNow) {
    // This launch has the policy still declined, so the question itself is the main menu and
    // escape has to answer it.
    OpenMenuScene(Launch::LaterDeclined);
    ASSERT_EQ(MainMenus(), (Strings{"PrivacyPolicy"}));
    Escape();
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    EXPECT_FALSE(UserPrefs::isPolicyAccepted) << "declined for now: asked again at the next launch";
    EXPECT_FALSE(HasQuit());
}

}  // namespace
