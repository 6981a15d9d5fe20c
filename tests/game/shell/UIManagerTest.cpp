/*
 * Checks how the menu manager shows and hides its three groups: main, sub and special menus. After
 * a boot, the tests mostly press buttons through CallStep, by step name and arguments, so the
 * binding from data is exercised together with the method behind it. What is showing is read back
 * from ShellStateMenus as a list of names per group. The later tests cover the rating prompt, the
 * policy answers, the privacy page and the calls to ads and sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Platform.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/RecordingAds.hpp"
#include "tests/game/shell/RecordingSounds.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using shell_testing::BootedGame;
using Strings = std::vector<std::string>;

// One button press or scene event: a step of the canvas's UIManager by name, as the data binds it.
struct Call {
    std::string step;
    std::vector<hs::Value> args;
};

// Stops at the first step that fails, for instance one whose name is not bound, and reports its
// error. The test itself goes on after such a failure, because ASSERT leaves only this function.
void Press(const std::vector<Call>& calls) {
    hs::GameObject* canvas = hs::Runtime::Get().FindByPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const Call& call : calls) {
        hs::StepResult r = hs::CallStep(*canvas, "UIManager", call.step, call.args);
        ASSERT_TRUE(r.ok) << call.step << ": " << r.error;
    }
}

hs::Value Text(const char* s) {
    return hs::Value(std::string(s));
}

// Names come in the order of the manager's list, not in the order in which the menus were opened.
Strings Group(const char* group) {
    return ShellStateMenus()[group].get<Strings>();
}

TEST(UIManagerCreation, HidesMainAndSubMenusKeepsSpecialMenusAndSurvivesLoads) {
    hs::GameObject* canvas = hs::GameObject::Create("Canvas");
    // Kept inactive while the lists are filled, so that Awake runs at the activation below and
    // finds the menus. On an active canvas it would run inside AddComponent, with the lists still
    // empty.
    canvas->SetActive(false);
    auto* manager = canvas->AddComponent<UIManager>();
    hs::GameObject* main = hs::GameObject::Create("Main", &canvas->transform());
    hs::GameObject* sub = hs::GameObject::Create("Sub", &canvas->transform());
    hs::GameObject* special = hs::GameObject::Create("Special", &canvas->transform());
    manager->allMenus = {{"Main", main}};
    manager->subMenus = {{"Sub", sub}};
    manager->specialMenus = {{"Special", special}};

    canvas->SetActive(true);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_FALSE(sub->activeSelf());
    // Special menus are left as they were placed; Awake hides just the other two groups.
    EXPECT_TRUE(special->activeSelf());
    EXPECT_EQ(UIManager::instance.Get(), manager);
    EXPECT_EQ(canvas->scene(), &hs::Runtime::Get().persistentScene());
}

TEST_F(BootedGame, BootSceneStartsWithEveryMenuHidden) {
    Boot();
    EXPECT_TRUE(Group("main").empty());
    EXPECT_TRUE(Group("sub").empty());
    EXPECT_TRUE(Group("special").empty());
    const Strings expectedMain = {"Loading",        "ScreenFade", "PrivacyPolicy", "MainMenu",
                                  "LevelSelection", "GuideMenu",  "HUD",           "Shop",
                                  "Shop2",          "Pause",      "LevelComplete", "LevelFail"};
    Strings names;
    for (const AllMenus& entry : Menus().allMenus) {
        EXPECT_NE(entry.menu.Get(), nullptr) << entry.name;
        names.push_back(entry.name);
    }
    // Compares names and order together, since the lists of active menus follow this order.
    EXPECT_EQ(names, expectedMain);
    Strings subs;
    for (const AllMenus& entry : Menus().subMenus) subs.push_back(entry.name);
    // Submenus are looked up by name here, so others may be added without breaking this test.
    for (const char* name : {"Unlock", "ModeLocked", "noCoins", "RateUS"}) {
        EXPECT_NE(std::find(subs.begin(), subs.end(), name), subs.end()) << name;
    }
    EXPECT_EQ(Menus().specialMenus.size(), 1u);
}

// The number of arguments matters, not just their values. With one argument an unknown name hides
// the main menus, but with a second argument, even true, it changes nothing. So the short form is
// not simply the long form with hideAll set to true.
TEST_F(BootedGame, MainMenuSwitching) {
    struct Case {
        const char* what;
        std::vector<Call> calls;
        Strings shown;
    };
    const Case cases[] = {
        {"a switch hides the others",
         {{"SwitchMenu", {Text("Loading")}}, {"SwitchMenu", {Text("MainMenu")}}},
         {"MainMenu"}},
        {"the fade is laid over loading",
         {{"SwitchMenu", {Text("Loading")}}, {"SwitchMenu", {Text("ScreenFade"), hs::Value(false)}}},
         {"Loading", "ScreenFade"}},
        {"switching to a showing menu keeps what is laid over it",
         {{"SwitchMenu", {Text("Pause")}},
          {"SwitchMenu", {Text("LevelComplete"), hs::Value(false)}},
          {"SwitchMenu", {Text("Pause")}}},
         {"Pause", "LevelComplete"}},
        {"with hideAll true the others go",
         {{"SwitchMenu", {Text("Loading")}}, {"SwitchMenu", {Text("ScreenFade"), hs::Value(true)}}},
         {"ScreenFade"}},
        {"an unknown name hides every main menu",
         {{"SwitchMenu", {Text("Loading")}},
          {"SwitchMenu", {Text("ScreenFade"), hs::Value(false)}},
          {"SwitchMenu", {Text("NoSuchMenu")}}},
         {}},
        {"an unknown name laid over changes nothing",
         {{"SwitchMenu", {Text("HUD")}}, {"SwitchMenu", {Text("NoSuchMenu"), hs::Value(true)}}},
         {"HUD"}},
        {"names are compared exactly",
         {{"SwitchMenu", {Text("HUD")}}, {"SwitchMenu", {Text("hud"), hs::Value(true)}}},
         {"HUD"}},
        {"closing one menu leaves the others",
         {{"SwitchMenu", {Text("Loading")}},
          {"SwitchMenu", {Text("ScreenFade"), hs::Value(false)}},
          {"CloseMenu", {Text("Loading")}},
          {"CloseMenu", {Text("NoSuchMenu")}}},
         {"ScreenFade"}},
        {"hide all",
         {{"SwitchMenu", {Text("Shop")}}, {"SwitchMenu", {Text("Shop2"), hs::Value(false)}}, {"HideAll", {}}},
         {}},
    };
    Boot();
    for (const Case& c : cases) {
        // Each case starts with no main menu showing, so nothing carries over from the case
        // before.
        Menus().HideAll();
        Press(c.calls);
        EXPECT_EQ(Group("main"), c.shown) << c.what;
        // The per-menu query must agree with the list.
        for (const std::string& name : c.shown) EXPECT_TRUE(Menus().GetActiveMenu(name)) << c.what;
    }
    EXPECT_FALSE(Menus().GetActiveMenu("NoSuchMenu"));
}

TEST_F(BootedGame, SubMenusReplaceEachOtherAndSpecialMenusStack) {
    Boot();
    // Puts up a main menu first, so that the last check can show that sub and special menus leave
    // it alone.
    Menus().SwitchMenu("LevelSelection");
    Press({{"SubMenu", {Text("Unlock")}}});
    EXPECT_EQ(Group("sub"), (Strings{"Unlock"}));
    Press({{"SubMenu", {Text("RateUS")}}});
    EXPECT_EQ(Group("sub"), (Strings{"RateUS"}));
    // An unknown submenu name still closes the one that was open: RateUS goes and nothing replaces
    // it.
    Press({{"SubMenu", {Text("NoSuchMenu")}}});
    EXPECT_TRUE(Group("sub").empty());
    Press({{"SubMenu", {Text("noCoins")}}, {"CloseSubMenu", {}}});
    EXPECT_TRUE(Group("sub").empty());

    // Here an unknown name leaves the open menu alone, unlike with submenus.
    Press({{"SpecialMenus", {Text("CoinsBar")}}, {"SpecialMenus", {Text("NoSuchMenu")}}});
    EXPECT_EQ(Group("special"), (Strings{"CoinsBar"}));
    Press({{"CloseSpecialMenu", {}}});
    EXPECT_TRUE(Group("special").empty());
    // None of it touched the main menus.
    EXPECT_EQ(Group("main"), (Strings{"LevelSelection"}));
}

TEST_F(BootedGame, RateUsChanceHonoursTheSavedFlagsAndTheLevel) {
    Boot();
    // Shows of "RateUS" in 40 tries.
    auto shows = [&](auto ask) {
        int count = 0;
        for (int i = 0; i < 40; ++i) {
            // Closes the prompt before each try, so that one show is not counted again in the
            // tries that follow.
            Menus().CloseSubMenu();
            ask();
            count += Menus().subMenus[3].menu->activeSelf() ? 1 : 0;
        }
        return count;
    };
    // The lambda above reads the submenu at index 3, so the test stops here if the list was
    // reordered and another menu stands there.
    ASSERT_EQ(Menus().subMenus[3].name, "RateUS");

    // The saved defaults: rated and suggested, never asked again.
    ASSERT_TRUE(UserPrefs::isRatesUS && UserPrefs::isUserSuggestion);
    EXPECT_EQ(shows([&] { Menus().ShowCustomAd(); }), 0);
    EXPECT_EQ(shows([&] { Menus().ShowCustomAdChance(true); }), 0);

    // Clearing this one flag is enough to let the prompt show; isUserSuggestion stays true for the
    // rest of the test.
    UserPrefs::isRatesUS = false;
    const int coinFlips = shows([&] { Menus().ShowCustomAd(); });
    // If the odds are even, 40 tries give 20 shows on average, and 6 to 34 are accepted. Chance
    // alone would miss that range less than twice in a million runs.
    EXPECT_GT(coinFlips, 5);
    EXPECT_LT(coinFlips, 35);

    struct Case {
        bool isMainMenu;
        int level;
        bool mayShow;
    };
    // Level 4 appears twice: from the main menu it may show the prompt, after a level it may not,
    // so the level counts only outside the main menu. There, 0 and 9 may show it, while 4 and 11
    // must not.
    for (Case c : {Case{true, 4, true}, Case{false, 0, true}, Case{false, 9, true}, Case{false, 4, false},
                   Case{false, 11, false}}) {
        Variables::selectedLevel = c.level;
        const int count = shows([&] { Menus().ShowCustomAdChance(c.isMainMenu); });
        // Checks whether the prompt came up at all in 40 tries, not how often, so the odds can
        // change without breaking the cases.
        EXPECT_EQ(count > 0, c.mayShow) << "main menu " << c.isMainMenu << ", level " << c.level;
    }
}

TEST_F(BootedGame, PolicyAnswersLeadToTheMainMenuAndOnlyAcceptingIsSaved) {
    std::vector<SoundState> sounds;
    // The recorder writes into the vector by reference. Declared second, it is destroyed first and
    // never outlives the vector.
    RecordingSounds recorder(sounds);
    Boot();

    Menus().SwitchMenu("PrivacyPolicy");
    Press({{"PolicyDeclined", {}}});
    EXPECT_EQ(Group("main"), (Strings{"MainMenu"}));
    EXPECT_FALSE(UserPrefs::isPolicyAccepted);
    // Holds whether declining writes the flag as False or writes no file at all, since a missing
    // file reads as empty text.
    EXPECT_EQ(shell_testing::ReadFile(UserPrefs::FilePath()).find("isPolicyAccepted : True"),
              std::string::npos);

    Menus().SwitchMenu("PrivacyPolicy");
    Press({{"PolicyAccepted", {}}});
    EXPECT_EQ(Group("main"), (Strings{"MainMenu"}));
    EXPECT_TRUE(UserPrefs::isPolicyAccepted);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isPolicyAccepted : True : System.Boolean"),
              std::string::npos);
    // One click for each answer; the direct SwitchMenu calls add none.
    EXPECT_EQ(sounds, (std::vector<SoundState>{SoundState::BUTTONCLICKSOUND, SoundState::BUTTONCLICKSOUND}));
}

TEST_F(BootedGame, PrivacyPolicyOpensTheConfiguredPage) {
    std::vector<SoundState> sounds;
    RecordingSounds recorder(sounds);
    std::vector<std::vector<std::string>> launched;
    hs::Platform& platform = hs::Platform::Get();
    // Keeps the argument list instead of starting a browser, so the test sees what would have been
    // launched.
    platform.links().SetLauncherForTesting([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return hs::LinkResult{true, {}};
    });
    // The address has a query with an ampersand, which must arrive unchanged as one argument.
    platform.settings().Set(hs::Settings::kPrivacyPolicyUrl,
                            std::string("https://example.org/privacy?a=1&b=2"));
    Boot();

    Press({{"PrivacyPolicy", {}}});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://example.org/privacy?a=1&b=2");
    EXPECT_EQ(sounds, (std::vector<SoundState>{SoundState::BUTTONCLICKSOUND}));

    // A setting that is no web address is refused, not opened.
    platform.settings().Set(hs::Settings::kPrivacyPolicyUrl, std::string("file:///etc/passwd"));
    Press({{"PrivacyPolicy", {}}});
    // Still 1, so the launcher was not called for the file address.
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(BootedGame, ServiceSeamsAreCalledWhenSetAndSkippedWhenNot) {
    Boot();
    // Unset hooks: nothing happens, nothing breaks.
    Press({{"ButtonClickSound", {}}, {"ShowAd", {}}});

    shell_testing::RecordingAds ads;
    // A reference, so it shows the count after the presses below; a copy would stay at its first
    // value.
    int& interstitials = ads.interstitials;
    std::vector<SoundState> sounds;
    RecordingSounds recorder(sounds);
    Press({{"ButtonClickSound", {}}, {"ShowAd", {}}, {"ShowAd", {}}});
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(sounds, (std::vector<SoundState>{SoundState::BUTTONCLICKSOUND}));

    // The render mode arrives as text and has to be turned into the enum value of that name.
    Press({{"SetOtherMode", {hs::Value(true)}}, {"SetCanvasRenderMode", {Text("ScreenSpaceCamera")}}});
    EXPECT_TRUE(Menus().playOtherMode);
    EXPECT_EQ(Menus().canvasRenderMode, UIManager::RenderMode::ScreenSpaceCamera);
    auto* canvas = Menus().GetComponent<hs::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The manager's own field is not enough: the Canvas component beside it must take the mode as
    // well, and follow it back to the overlay below.
    EXPECT_EQ(canvas->renderMode, hs::Canvas::RenderMode::ScreenSpaceCamera) << "applied to the canvas";
    Press({{"SetCanvasRenderMode", {Text("ScreenSpaceOverlay")}}});
    EXPECT_EQ(canvas->renderMode, hs::Canvas::RenderMode::ScreenSpaceOverlay);
}

}  // namespace
