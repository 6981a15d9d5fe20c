/*
 * Follows the player from start-up into the main menu: the privacy policy, the switch to the other
 * mode, the loading bar, the storage permission, the start-up scene switch and the notice for
 * links that fail. Apart from the permission test, the tests use MenuSceneTest, which opens the
 * menu scene in a chosen launch state. They act by taps, direct calls or frames, then compare the
 * lists of shown menus. ReopenMenuScene makes another visit in the same run, which shows what is
 * remembered between visits.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/LinkNotice.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/Permission_Call.hpp"
#include "game/shell/SceneSwitch_Corvane.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;
using shell_testing::MenuSceneTest;
using Strings = std::vector<std::string>;

// Matches the whole line at any log level.
bool Logged(const std::string& text) {
    for (const hs::LogLine& line : hs::Log::Captured()) {
        if (line.text == text) return true;
    }
    return false;
}

// One way to arrive at the menu. firstVisit holds the main menus expected before any answer, and a
// null answer means that no button is pressed because the policy does not show.
struct PolicyCase {
    const char* what;
    Launch launch;
    const char* answer;  // the privacy menu's button pressed, or none
    Strings firstVisit;
};

class PolicyFlow : public MenuSceneTest, public ::testing::WithParamInterface<PolicyCase> {};

// For example, FirstLaunchDeclined sees PrivacyPolicy, taps Decline and lands on MainMenu. The
// second visit shows MainMenu again although isPolicyAccepted is still false, so the offer is
// remembered apart from the answer.
TEST_P(PolicyFlow, PrivacyPolicyIsOfferedOncePerRunUntilAccepted) {
    const PolicyCase& c = GetParam();
    OpenMenuScene(c.launch);
    EXPECT_EQ(MainMenus(), c.firstVisit);
    EXPECT_EQ(SpecialMenus(), (Strings{"CoinsBar"}));
    if (c.answer) Tap(std::string("Canvas/PrivacyPolicy/Panel/") + c.answer);
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    // Later visits in the same run go straight to the main menu, whatever the answer was.
    ReopenMenuScene();
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    EXPECT_EQ(SpecialMenus(), (Strings{"CoinsBar"}));
    // The case without an answer is the launch that had accepted before, so it counts as accepted.
    const bool isAccepted = !c.answer || std::string(c.answer) == "Accept";
    EXPECT_EQ(UserPrefs::isPolicyAccepted, isAccepted);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, PolicyFlow,
    ::testing::Values(PolicyCase{"FirstLaunchAccepted", Launch::First, "Accept", {"PrivacyPolicy"}},
                      PolicyCase{"FirstLaunchDeclined", Launch::First, "Decline", {"PrivacyPolicy"}},
                      PolicyCase{
                          "LaterLaunchDeclinedBefore", Launch::LaterDeclined, "Decline", {"PrivacyPolicy"}},
                      PolicyCase{"LaterLaunchAcceptedBefore", Launch::LaterAccepted, nullptr, {"MainMenu"}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.what); });

TEST_F(MenuSceneTest, TheAcceptedPolicyIsSavedAndTheReadButtonOpensThePage) {
    OpenMenuScene(Launch::LaterDeclined);
    EXPECT_GE(bannerHides, 1);  // the policy screen hides the banner
    Tap("Canvas/PrivacyPolicy/Panel/ReadPolicy");
    EXPECT_EQ(links, (Strings{"https://hearthside.example.org/privacy"}));
    // Reading the page is not an answer, so the policy screen has to stay open.
    EXPECT_EQ(MainMenus(), (Strings{"PrivacyPolicy"}));
    Tap("Canvas/PrivacyPolicy/Panel/Accept");
    // Checked in the file, because the flag in memory would not prove that accepting saves it.
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isPolicyAccepted : True"),
              std::string::npos);
    EXPECT_FALSE(sounds.empty());
}

TEST_F(MenuSceneTest, PlayOtherModeOpensTheOtherModesLevelSelection) {
    OpenMenuScene(Launch::LaterAccepted);
    for (int from : {0, 1}) {
        Game().currentEpisode = from;
        // The flag is set before the visit that uses it up: opening the menu scene flips the
        // episode, shows the level selection and clears the flag.
        Menus().SetOtherMode(true);
        ReopenMenuScene();
        // Two modes, 0 and 1, so 1 - from is the other one: 0 gives 1, and 1 gives 0.
        EXPECT_EQ(Game().currentEpisode, 1 - from);
        EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
        EXPECT_EQ(SpecialMenus(), (Strings{"CoinsBar"}));
        EXPECT_FALSE(Menus().playOtherMode);
    }
    // Consumed: the next visit is an ordinary one.
    ReopenMenuScene();
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    // The last pass went from 1 to 0, and an ordinary visit must not flip it back.
    EXPECT_EQ(Game().currentEpisode, 0);
}

TEST_F(MenuSceneTest, PlayOtherModeOnTheFirstVisitLeavesThePolicyForLater) {
    OpenMenuScene(Launch::First);  // the policy showed on this first visit
    Menus().SetOtherMode(true);
    ReopenMenuScene();
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_TRUE(Game().menuToggle);
}

TEST_F(MenuSceneTest, LoadingHintShowsOnlyInTheMomModeAndTheBarFollowsTheLevelLoad) {
    OpenMenuScene(Launch::LaterAccepted);
    auto* loading = Get<Loading>("Canvas/Loading");
    ASSERT_NE(loading, nullptr);
    hs::Text* hint = loading->hint.Get();
    ASSERT_NE(hint, nullptr);
    auto* hintBackground = Get<hs::Image>("Canvas/Loading/HintPanel");
    ASSERT_NE(hintBackground, nullptr);
    // The order 1, 0, 2 makes the hint appear in the second pass and be cleared again in the
    // third. Starting with 0 would not show that it can appear after a pass without it.
    for (int episode : {1, 0, 2}) {
        Game().currentEpisode = episode;
        Menus().SwitchMenu("Loading");
        const bool isMom = episode == 0;
        EXPECT_EQ(hint->text,
                  isMom ? "[HINT] \n [IF YOU ARE LOW ON CASH YOU CAN FIND HIDDEN CASH IN HOUSE]" : "")
            << episode;
        EXPECT_EQ(hintBackground->enabled(), isMom) << episode;
        EXPECT_EQ(loading->fillbar->fillAmount(), 0.0f);
        // Hides the loading screen, so that the next pass shows it afresh instead of switching to
        // a menu that is already showing.
        Menus().SwitchMenu("MainMenu");
    }

    // A level load: the bar starts empty and only grows while the scene loads.
    Game().currentEpisode = 0;
    Game().SelectGameplayScene();
    // Read before any frame has run, so a fill left from an earlier load would be noticed here.
    EXPECT_EQ(loading->fillbar->fillAmount(), 0.0f);
    float last = 0.0f;
    bool hasGrown = false;
    // Stops as soon as scene 2 is current, or after 30 frames, in which case the scene check below
    // fails instead of the loop hanging.
    for (int frame = 0; frame < 30 && CurrentScene() != 2; ++frame) {
        Step();
        // The bar may stand still between frames but must not fall. The pointer stays good across
        // the scene change because the canvas lives in the persistent scene.
        EXPECT_GE(loading->fillbar->fillAmount(), last);
        hasGrown = hasGrown || loading->fillbar->fillAmount() > 0.0f;
        last = loading->fillbar->fillAmount();
    }
    EXPECT_EQ(CurrentScene(), 2);
    EXPECT_TRUE(hasGrown);
}

// At start-up the bar follows the main menu's load as it follows a level's: it grows while the scene loads
// and never runs back.
TEST_F(MenuSceneTest, TheLoadingBarFollowsTheMainMenuLoadAtStartUp) {
    // Set before the file is written, so that the boot reads a launch with the policy accepted and
    // goes on to the main menu.
    UserPrefs::isPolicyAccepted = true;
    shell_testing::WriteLaterLaunchFile(folder);
    Boot();
    auto* loading = Get<Loading>("Canvas/Loading");
    ASSERT_NE(loading, nullptr);
    float last = 0.0f;
    bool hasGrown = false;
    // 180 frames are three seconds on the fixed clock of 60 frames a second.
    for (int frame = 0; frame < 180 && CurrentScene() != 1; ++frame) {
        Step();
        const float fill = loading->fillbar->fillAmount();
        EXPECT_GE(fill, last);
        // Stricter than the level test: a bar that jumps straight from 0 to 1 does not count as
        // growing.
        hasGrown = hasGrown || (fill > 0.0f && fill < 1.0f);
        last = fill;
    }
    EXPECT_EQ(CurrentScene(), 1);
    EXPECT_TRUE(hasGrown) << "the bar showed the load on its way, not only empty or full";
}

TEST_F(MenuSceneTest, VersionLabelAndStoragePermission) {
    OpenMenuScene(Launch::LaterAccepted);
    auto* version = Get<hs::Text>("Canvas/MainMenu/Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text, std::string("[ Version ") + hs::Application::Version() + " ]");
    // The desktop grants every permission.
    EXPECT_TRUE(Logged("We have permission to access external storage!"));
}

TEST(PermissionCall, LogsTheAnswerOfThePlatformsPermissionService) {
    struct Case {
        Permission_Call::PermissionState answer;
        const char* line;
    };
    const Case cases[] = {
        {Permission_Call::PermissionState::Granted, "We have permission to access external storage!"},
        {Permission_Call::PermissionState::Denied, "Permission state: Denied"},
        {Permission_Call::PermissionState::ShouldAsk, "Permission state: ShouldAsk"},
    };
    std::string asked;
    for (const Case& c : cases) {
        // The hook is static and keeps references to locals of this test, so it has to be cleared
        // before the test returns.
        Permission_Call::requestPermission = [&](const std::string& name) {
            asked = name;
            return c.answer;
        };
        // Empties the log so that the expected line must come from this pass. Each answer differs
        // from the one before it, so each is news and gets logged.
        hs::Log::Reset();
        hs::GameObject::Create("Permission")->AddComponent<Permission_Call>();
        hs::Runtime::Get().RunFrame();
        EXPECT_TRUE(Logged(c.line)) << c.line;
        EXPECT_EQ(asked, "android.permission.WRITE_EXTERNAL_STORAGE");
    }
    // The same answer at the next visit of the menu is no news.
    hs::Log::Reset();
    // The hook of the last pass is still set and answers ShouldAsk again, and this time the line
    // must be missing.
    hs::GameObject::Create("Permission")->AddComponent<Permission_Call>();
    hs::Runtime::Get().RunFrame();
    EXPECT_FALSE(Logged("Permission state: ShouldAsk"));
    Permission_Call::requestPermission = nullptr;
}

TEST_F(MenuSceneTest, StartUpSceneSwitchReportsTheStartAndLoadsTheMenuOrTheStory) {
    OpenMenuScene(Launch::LaterAccepted);
    // Throws away the events of opening the menu, so that the last event read below comes from the
    // scene switch.
    hs::Platform::Get().analytics().Drain();
    hs::GameObject* object = hs::GameObject::Create("SceneSwitch");
    auto* sceneSwitch = object->AddComponent<SceneSwitch_Corvane>();
    Step();
    const auto events = hs::Platform::Get().analytics().Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().category, hs::AnalyticsCategory::Progression);
    EXPECT_EQ(events.back().status, "Start");
    EXPECT_EQ(events.back().id, "GameStart");
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));

    sceneSwitch->LoadMainCutScene();
    // The menus are gone as soon as the call returns, while the story scene becomes current in the
    // next frame.
    EXPECT_TRUE(MainMenus().empty());
    Step();
    EXPECT_EQ(CurrentScene(), GameManager::kStoryScene);
}

}  // namespace

// A link the desktop cannot open is told in the game, with its address, and the notice goes away by its
// button, by the back key or by itself after its seconds of real time, a paused game included.
TEST_F(MenuSceneTest, ALinkThatCannotBeOpenedIsToldWithItsAddress) {
    OpenMenuScene(Launch::LaterAccepted);
    // Every launch now fails with a reason, which is what makes the notice appear after a tap on
    // the link.
    hs::Platform::Get().links().SetLauncherForTesting([](const std::vector<std::string>&) {
        return hs::LinkResult{false, "xdg-open is not installed"};
    });
    auto* notice = Get<LinkNotice>("Canvas");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->IsShowing());
    Tap("Canvas/MainMenu/Privacy");
    ASSERT_TRUE(notice->IsShowing());
    // Taken from the settings, so the check holds for whatever address is configured.
    const std::string address = hs::Platform::Get().settings().GetText(hs::Settings::kPrivacyPolicyUrl);
    EXPECT_EQ(Get<hs::Text>("Canvas/LinkNotice/Address")->text, address);
    EXPECT_TRUE(SubMenus().empty()) << "the screen behind stays as it was";
    Tap("Canvas/LinkNotice/OK");
    EXPECT_FALSE(notice->IsShowing());

    Tap("Canvas/MainMenu/Privacy");
    hs::Input::Get().HoldKey("escape", true);
    Step();
    // The key is down for exactly one frame and then released, so the later steps do not see it
    // held.
    hs::Input::Get().HoldKey("escape", false);
    EXPECT_FALSE(notice->IsShowing()) << "the back key closes the notice first";
    EXPECT_TRUE(SubMenus().empty()) << "and asks nothing else";

    Tap("Canvas/MainMenu/Privacy");
    // Stops game time, so the notice can close by itself only if it counts real time.
    hs::Time::SetTimeScale(0.0f);
    // With a showSeconds of 4, for example, this gives 240 frames: the notice must still show
    // after 238 and be gone after 241. The margin on both sides absorbs rounding of the frame
    // times.
    const int frames = static_cast<int>(notice->showSeconds * 60.0f);
    Step(frames - 2);
    EXPECT_TRUE(notice->IsShowing());
    Step(3);
    EXPECT_FALSE(notice->IsShowing());
    // The scale is global and would otherwise stay at zero for whatever runs next.
    hs::Time::SetTimeScale(1.0f);
}
