// The shell without a mouse: from the main menu to a level by keyboard, and to the unlock offer and back by
// a gamepad (SDL's virtual one, so no device is needed). Every screen's first Enter or A acts at once.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;
using Strings = std::vector<std::string>;

// The number in the object name counts from one, while Variables::selectedLevel counts from zero:
// Card(1) is level 0.
constexpr const char* kCards = "Canvas/LevelSelection/LevelContainer/LevelPanel/Level";

// Keys go in through the held state of hs::Input, and the results are read back from the menus and
// from the interface's selected control.
class WithoutMouse : public shell_testing::MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The numbers are indexes of the highest open level, so 5 opens Level1 to Level6 and puts
        // the unlock offer on Level7. It is set before the scene opens, so the level selection
        // finds it at its first showing.
        UserPrefs::unlockedLevelsPerEp = {5, 0};  // six open levels: the strip must scroll to reach the first
        OpenMenuScene(Launch::LaterAccepted);
        ASSERT_EQ(MainMenus(), (Strings{"MainMenu"}));
    }
    // Down and up each get a frame of their own. Without the second step, a repeated Key("left")
    // would look like one long hold and not like a new press.
    void Key(const char* name) {
        hs::Input::Get().HoldKey(name, true);
        Step();
        hs::Input::Get().HoldKey(name, false);
        Step();
    }
    std::string Selected() {
        hs::Selectable* s = ui->events().selected();
        return s ? s->gameObject()->Path() : "none";
    }
    std::string Card(int level) { return kCards + std::to_string(level); }
    bool IsPressable(const std::string& path) { return !ui->WhyNotPressable(*Get<hs::Selectable>(path)); }
};

TEST_F(WithoutMouse, TheKeyboardPlaysAnyOpenLevelFromTheMainMenu) {
    Key("return");
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"})) << "Enter took the mom mode at once";
    EXPECT_EQ(Game().currentEpisode, 0);

    // The first Left only lands on Level6. The loop then needs one Left for each card from Level5
    // down to Level1.
    Key("left");
    EXPECT_EQ(Selected(), Card(6)) << "the strip starts at the highest open level";
    ASSERT_FALSE(IsPressable(Card(1))) << "level 1 starts scrolled out of sight";
    for (int level = 5; level >= 1; --level) {
        Key("left");
        EXPECT_EQ(Selected(), Card(level));
        EXPECT_TRUE(IsPressable(Card(level))) << "level " << level << " was scrolled into view";
    }
    Key("return");
    EXPECT_EQ(Variables::selectedLevel, 0);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
}

// Three controls and four Tabs: the fourth has to come round to Accept again, which is also where
// the Up below starts from.
TEST_F(WithoutMouse, ThePrivacyQuestionIsAnsweredByKeysInTheOrderItIsLaidOut) {
    Menus().SwitchMenu("PrivacyPolicy");
    Step();
    Strings order;
    for (int i = 0; i < 4; ++i) {
        Key("tab");
        order.push_back(Selected());
    }
    const std::string panel = "Canvas/PrivacyPolicy/Panel/";
    EXPECT_EQ(order, (Strings{panel + "Accept", panel + "ReadPolicy", panel + "Decline", panel + "Accept"}))
        << "the answer first, then the link above and the two answers left to right";
    Key("up");
    EXPECT_EQ(Selected(), panel + "ReadPolicy");
    Key("return");
    EXPECT_EQ(links.size(), 1u) << "the link opens from the keyboard too";
}

// A virtual game controller, opened by the input as a real one would be.
class WithGamepad : public WithoutMouse {
  protected:
    // The virtual device is attached before the base SetUp opens the scene, and the Pump at the
    // end hands the input what SDL has queued by then.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        WithoutMouse::SetUp();
        Pump();
    }
    void TearDown() override {
        WithoutMouse::TearDown();  // the input closes its controller while SDL still runs
        if (joystick) SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The order matters: the update turns the virtual button's state into events, the loop hands
    // them to the input, and only then does a frame let the interface act on them.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) hs::Input::Get().HandleEvent(e);
        Step();
    }
    // Each state is pumped separately. Set down and up before a single update, the button would
    // end as it began and SDL would report no press.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        Pump();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        Pump();
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(WithGamepad, TheDPadReachesTheUnlockOfferAndBClosesIt) {
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), Card(6));
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), Card(7)) << "the badged level after the open ones";
    // Level7 is locked but carries the offer, so it is the last stop; one more press to the right
    // must leave the selection there.
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), Card(7)) << "locked levels further on are no stop";
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(SubMenus(), (Strings{"Unlock"}));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rewardedAsks, 1) << "the dialog's first A watches the video";
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
}

}  // namespace
