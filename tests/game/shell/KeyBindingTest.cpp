// The keys dialog as a player uses it: reached from the settings, a row waits for the next key, the key is
// the action's at once and in the settings file, a key taken from another action leaves it the old one,
// Escape keeps what was there, and "Reset keys" brings the defaults back.
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/shell/KeyBindingMenu.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;
using Strings = std::vector<std::string>;

constexpr const char* kRows = "Canvas/Controls/Panel/Rows/";

class KeysDialog : public shell_testing::MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        OpenMenuScene(Launch::LaterAccepted);
        Tap("Canvas/MainMenu/Settings");
        Tap("Canvas/Settings/Panel/Keys");
        ASSERT_EQ(SubMenus(), (Strings{"Controls"}));
    }
    void Key(const char* name) {
        hs::Input::Get().HoldKey(name, true);
        Step();
        hs::Input::Get().HoldKey(name, false);
        Step();
    }
    std::string Shown(const std::string& action) {
        return Get<hs::Text>(kRows + action + "/Key/Label")->text;
    }
    Strings KeysOf(hs::InputAction action) { return hs::Input::Get().KeysFor(action); }
};

TEST_F(KeysDialog, ARowTakesTheNextKeyAndTheSettingsKeepIt) {
    EXPECT_EQ(Shown("moveForward"), "W");
    EXPECT_EQ(Shown("pause"), "P");
    EXPECT_EQ(Shown("lookLeft"), "Left");
    Tap(std::string(kRows) + "moveForward/Key");
    EXPECT_EQ(Shown("moveForward"), KeyBindingMenu::kWaitingLabel);
    Key("i");
    EXPECT_EQ(KeysOf(hs::InputAction::MoveForward), (Strings{"i"}));
    EXPECT_EQ(Shown("moveForward"), "I");
    EXPECT_EQ(hs::Platform::Get().settings().GetText("bindMoveForward"), "i");
    EXPECT_NE(hs::Platform::Get().settings().ToText().find("\"bindMoveForward\""), std::string::npos)
        << "what the settings file is written with";

    // Taking another action's key: that action gets the key this one gave up.
    Tap(std::string(kRows) + "moveBack/Key");
    Key("i");
    EXPECT_EQ(KeysOf(hs::InputAction::MoveBack), (Strings{"i"}));
    EXPECT_EQ(KeysOf(hs::InputAction::MoveForward), (Strings{"s"}));
    EXPECT_EQ(Shown("moveForward"), "S");

    // Escape keeps the old key and is no back press: the dialog stays.
    Tap(std::string(kRows) + "action/Key");
    Key("escape");
    EXPECT_EQ(KeysOf(hs::InputAction::Action), (Strings{"e"}));
    EXPECT_EQ(Shown("action"), "E");
    EXPECT_EQ(SubMenus(), (Strings{"Controls"}));
    // While a row waits, even Enter and the arrows are the new key, not a press of the dialog.
    Tap(std::string(kRows) + "pause/Key");
    Key("left shift");
    EXPECT_EQ(KeysOf(hs::InputAction::Pause), (Strings{"left shift"}));
    EXPECT_EQ(Shown("pause"), "Left Shift");

    Tap("Canvas/Controls/Panel/Reset");
    EXPECT_EQ(KeysOf(hs::InputAction::MoveForward), (Strings{"w"}));
    EXPECT_EQ(KeysOf(hs::InputAction::Pause), (Strings{"p"}));
    EXPECT_EQ(Shown("moveBack"), "S");
    EXPECT_EQ(hs::Platform::Get().settings().GetText("bindMoveBack"), "s");

    Tap("Canvas/Controls/Panel/Done");
    EXPECT_EQ(SubMenus(), (Strings{"Settings"})) << "Done goes back to the settings";
}

TEST_F(KeysDialog, LeavingTheDialogWhileARowWaitsLetsTheNextKeyAlone) {
    Tap(std::string(kRows) + "action/Key");
    Key("escape");  // cancels the wait, so the next Escape is the back key
    Tap(std::string(kRows) + "action/Key");
    Menus().CloseSubMenu();
    Key("q");
    EXPECT_EQ(KeysOf(hs::InputAction::Action), (Strings{"e"}));
    EXPECT_FALSE(hs::Input::Get().IsCapturingKey());
}

}  // namespace
