/*
 * Boots the game's first scene and follows the shell from there: which menus show, which scene
 * loads and when, which graphics level is chosen, and what goes to analytics and to the driver's
 * state report. Most tests call Boot, step frames, and then read the game manager, the menus or
 * the static Variables. Anything that must influence startup, such as a saved file or a memory
 * setting, is put in place before Boot. Queues are drained before the action under test, so that
 * what is read afterwards belongs to it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using shell_testing::BootedGame;
using Strings = std::vector<std::string>;

// Counted in frames, the unit Step takes.
constexpr int kOneSecond = 60;

// Reading empties the queue; a bare call therefore serves to discard what came before.
std::vector<hs::AnalyticsEvent> Events() {
    return hs::Platform::Get().analytics().Drain();
}

TEST_F(BootedGame, FreshInstallShowsLoadingAndFadeSavesAtOnceAndLoadsTheStoryOneSecondLater) {
    Boot();
    EXPECT_TRUE(hs::Platform::Get().analytics().IsInitialized());
    Step();
    EXPECT_TRUE(Game().firstTimeLaunch);
    EXPECT_EQ(MainMenus(), (Strings{"Loading", "ScreenFade"}));
    // Saved on the first frame, so a launch that ends during the story is no longer a first launch.
    EXPECT_NE(
        shell_testing::ReadFile(UserPrefs::FilePath()).find("firstTimeGameLaunch : False : System.Boolean"),
        std::string::npos);

    // With the frame above this makes 59, one short of a second, so the boot scene must still be
    // current. The story scene then has three more frames to appear.
    Step(kOneSecond - 2);
    EXPECT_EQ(CurrentScene(), 0);
    const int frames = StepUntilScene(GameManager::kStoryScene, 3);
    EXPECT_NE(frames, -1) << "the story scene did not load about a second after start";
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade"}));
    // The boot scene's services survive the load.
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    // Living in the persistent scene is what keeps the manager from being destroyed together with
    // the boot scene.
    EXPECT_EQ(GameManager::Instance->gameObject()->scene(), &hs::Runtime::Get().persistentScene());
    ASSERT_NE(UIManager::instance.Get(), nullptr);
    EXPECT_TRUE(Game().firstTimeLaunch);
}

TEST_F(BootedGame, LaterLaunchLoadsTheMainMenuOneSecondLaterBehindLoading) {
    // The file has to exist before Boot, since it is what turns this into a later launch.
    shell_testing::WriteLaterLaunchFile(folder);
    Boot();
    Step();
    EXPECT_FALSE(Game().firstTimeLaunch);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    Step(kOneSecond - 2);
    EXPECT_EQ(CurrentScene(), 0);
    // The asynchronous load takes a few frames of its own.
    EXPECT_NE(StepUntilScene(GameManager::kMainMenuScene, 10), -1);
    EXPECT_EQ(hs::Runtime::Get().currentScene().name, "MainMenu");
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    EXPECT_NE(hs::Runtime::Get().FindByPath("scene:MainMenu"), nullptr);
}

TEST_F(BootedGame, GraphicsQualityComesFromGraphicsMemoryAndIsNeverMedium) {
    hs::Platform::Get().settings().Set(hs::Settings::kDeviceGraphicsMemoryMB, 2000);
    // Set to the one value that must not survive, so the check shows that startup really chose a
    // level.
    Variables::graphics_state = GameGraphics::MEDIUM;
    Boot();
    Step();
    EXPECT_EQ(Variables::graphics_state, GameGraphics::HIGH);

    struct Case {
        std::optional<int> setting;
        std::optional<int> renderer;
        GameGraphics expected;
    };
    // The limit is 2000 MB, with 2000 itself counted as HIGH. A setting wins over the renderer's
    // report, and with neither the assumed 1024 MB gives LOW.
    const Case cases[] = {
        {2000, std::nullopt, GameGraphics::HIGH},
        {1999, std::nullopt, GameGraphics::LOW},
        {0, std::nullopt, GameGraphics::LOW},
        {1999, 8000, GameGraphics::LOW},  // the setting overrides the renderer's report
        {std::nullopt, 3000, GameGraphics::HIGH},
        {std::nullopt, std::nullopt, GameGraphics::LOW},  // headless: assumed 1024 MB
    };
    for (const Case& c : cases) {
        hs::Platform& platform = hs::Platform::Get();
        // An empty value removes the setting left by the previous case; otherwise the rows that
        // rely on the renderer or on the default would still read the old number.
        platform.settings().Set(hs::Settings::kDeviceGraphicsMemoryMB,
                                c.setting ? hs::SettingValue(*c.setting) : hs::SettingValue());
        platform.SetRendererGraphicsMemoryMB(c.renderer);
        Game().SetGameGraphicsLevel();
        EXPECT_EQ(Variables::graphics_state, c.expected)
            << "setting " << c.setting.value_or(-1) << ", renderer " << c.renderer.value_or(-1);
    }
}

TEST_F(BootedGame, LevelEnvironmentsMapToBuildIndices) {
    Boot();
    // NONE and DAY_CARE have no scene of their own here and both give 1.
    const std::pair<SceneType, int> mapping[] = {
        {SceneType::NONE, 1},      {SceneType::HOUSE, 2},  {SceneType::OUTDOOR, 3},
        {SceneType::RESTURANT, 4}, {SceneType::OFFICE, 5}, {SceneType::DAY_CARE, 1},
    };
    for (auto [scene, index] : mapping) EXPECT_EQ(Game().GetLevelIndex(scene), index) << EnumName(scene);

    // The boot scene's lists: the mom mode plays at home (its level 6 waits there until the street is
    // built), the cooking mode starts in the restaurant.
    struct Case {
        int episode;
        int level;
        int index;
    };
    for (Case c : {Case{0, 0, 2}, Case{0, 5, 2}, Case{0, 11, 2}, Case{1, 0, 4}, Case{1, 1, 2}}) {
        Game().SetGameMode(c.episode);
        Variables::selectedLevel = c.level;
        // GetCurrentLevelIndex gives the build index of the scene the level plays in, while
        // GetLevelIndex without an argument gives the level number itself. For episode 1, level 0
        // that is 4 and 0.
        EXPECT_EQ(Game().GetCurrentLevelIndex(), c.index) << "episode " << c.episode << " level " << c.level;
        EXPECT_EQ(Game().GetLevelIndex(), c.level);
    }
    // Two episodes of twelve levels make 11 the last valid level, which is why 12 is used below as
    // the first one past the end.
    ASSERT_EQ(Game().levelEnvironmentType.size(), 2u);
    for (const LevelEnvironmentType& episode : Game().levelEnvironmentType)
        EXPECT_EQ(episode.levelsType.size(), 12u);

    // After the last cooking level there is nothing to load: logged, no index.
    Game().SetGameMode(1);
    Variables::selectedLevel = 12;
    // Empties the log first, so that a message found afterwards comes from the failed lookup.
    hs::Log::Drain();
    EXPECT_EQ(Game().GetCurrentLevelIndex(), -1);
    EXPECT_FALSE(hs::Log::Drain().empty());
}

TEST_F(BootedGame, SelectGameplaySceneLoadsTheSelectedLevelNotItsArgument) {
    shell_testing::WriteLaterLaunchFile(folder);
    Boot();
    // Two seconds of frames leave room for the one-second wait and the asynchronous load after it.
    ASSERT_NE(StepUntilScene(GameManager::kMainMenuScene, 2 * kOneSecond), -1);
    Step();  // the main-menu scene's first frame picks its menu
    Menus().SwitchMenu("LevelSelection");

    Game().SetGameMode(1);
    Variables::selectedLevel = 0;  // the first cooking level: RESTURANT
    // As a button binds it: the one-argument step, picked by arity.
    hs::GameObject* object = Game().gameObject();
    // The 7 is passed to show that it has no effect: the scene that loads is 4, the restaurant of
    // the selected cooking level.
    hs::StepResult r = hs::CallStep(*object, "GameManager", "SelectGameplayScene", {hs::Value(7)});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    // The load is asynchronous; its operation exists as soon as the step returns, and it reports
    // done once the scene is reached.
    ASSERT_NE(Game().operation, nullptr);
    EXPECT_NE(StepUntilScene(4, 10), -1);
    EXPECT_TRUE(Game().operation->isDone());
}

TEST_F(BootedGame, AnalyticsTextsNameTheEpisodeAndTheLevelCountingFromOne) {
    Boot();
    Events();
    struct Case {
        int episode;
        int level;
        hs::ProgressionStatus status;
        std::string progress;
        std::string skipped;
    };
    // Level numbers are raised by one for the text, so level 11 reads as 12. Episode 2 lies past
    // the two configured episodes and still gets the Cooking name.
    const Case cases[] = {
        {0, 0, hs::ProgressionStatus::Start, "Mode Hearthside Level 1", "Hearthside:LevelSkipped 1"},
        {1, 11, hs::ProgressionStatus::Complete, "Mode Cooking Level 12", "Cooking:LevelSkipped 12"},
        {2, 2, hs::ProgressionStatus::Fail, "Mode Cooking Level 3", "Cooking:LevelSkipped 3"},
    };
    for (const Case& c : cases) {
        Game().SetGameMode(c.episode);
        Variables::selectedLevel = c.level;
        // The progress event is sent first and the skip event second; the indices below depend on
        // that order.
        Game().GAProgressEvent(c.status);
        Game().SkipLevelDesignEvent();
        auto events = Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].category, hs::AnalyticsCategory::Progression);
        EXPECT_EQ(events[0].status, hs::StatusName(c.status));
        EXPECT_EQ(events[0].id, c.progress);
        EXPECT_EQ(events[1].category, hs::AnalyticsCategory::Design);
        EXPECT_EQ(events[1].id, c.skipped);
    }

    Game().GARewardedAdWatched(Object_Type::COINS);
    auto ad = Events();
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0].category, hs::AnalyticsCategory::Ad);
    EXPECT_EQ(ad[0].action, "RewardReceived");
    EXPECT_EQ(ad[0].adType, "RewardedVideo");
    EXPECT_EQ(ad[0].network, "Both");
    EXPECT_EQ(ad[0].placement, "RewardReceived:COINS");
}

TEST_F(BootedGame, DeviceEventReportsOnlyOnAFirstLaunch) {
    // 4096 MB is above the 2000 MB limit, which is where HIGH in the second event comes from.
    hs::Platform::Get().settings().Set(hs::Settings::kDeviceGraphicsMemoryMB, 4096);
    Boot();
    Step();
    // Drops the events of the launch itself, so the two counted below come from the direct call.
    Events();
    Game().DeviceEvent();
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, "TotalDevices");
    EXPECT_EQ(events[1].id, "DeviceGraphicsLevel:HIGH");

    // The flag is read at the time of the call, so clearing it is enough to silence the report
    // without a new boot.
    Game().firstTimeLaunch = false;
    Game().DeviceEvent();
    EXPECT_TRUE(Events().empty());
}

TEST_F(BootedGame, StarsEffectAndRewardReferenceObject) {
    Boot();
    ASSERT_NE(Game().starsEffect.Get(), nullptr);
    EXPECT_FALSE(Game().starsEffect->activeSelf());
    Game().ShowStarsEffect(true);
    EXPECT_TRUE(Game().starsEffect->activeSelf());
    Game().ShowStarsEffect(false);
    EXPECT_FALSE(Game().starsEffect->activeSelf());

    hs::GameObject* asker = hs::GameObject::Create("Asker");
    Game().SetRewardReferenceObject(asker);
    EXPECT_EQ(Game().GetRewardReferenceObject(), asker);
    hs::Destroy(asker);
    // The frame lets the destruction take effect. After it the manager must give null and not a
    // pointer to the object that is gone.
    Step();
    EXPECT_EQ(Game().GetRewardReferenceObject(), nullptr);
}

TEST_F(BootedGame, DriverStateDescribesTheShell) {
    // Asked before Boot, when there is no manager: the report must answer with null and three
    // empty lists and not fail.
    EXPECT_TRUE(ShellStateGameManager().is_null());
    EXPECT_EQ(ShellStateMenus(), (nlohmann::json{{"main", nlohmann::json::array()},
                                                 {"sub", nlohmann::json::array()},
                                                 {"special", nlohmann::json::array()}}));
    Boot();
    Step();
    Variables::_rewardType = Object_Type::COINS;
    Variables::selectedLevel = 4;
    // Sub and special menus open on top without closing the main ones, so the three lists fill
    // independently.
    Menus().SubMenu("Unlock");
    Menus().SpecialMenus("CoinsBar");

    nlohmann::json menus = ShellStateMenus();
    EXPECT_EQ(menus["main"], (nlohmann::json{"Loading", "ScreenFade"}));
    EXPECT_EQ(menus["sub"], (nlohmann::json{"Unlock"}));
    EXPECT_EQ(menus["special"], (nlohmann::json{"CoinsBar"}));

    nlohmann::json variables = ShellStateVariables();
    EXPECT_EQ(variables["_rewardType"], "COINS");
    // No memory size is set and there is no renderer, so the assumed 1024 MB leads to LOW.
    EXPECT_EQ(variables["graphics_state"], "LOW");
    EXPECT_EQ(variables["selectedLevel"], 4);
    EXPECT_EQ(variables["currentRequiredCoins"], 0);

    nlohmann::json prefs = ShellStateUserPrefs();
    // The count covers the whole report, so adding or removing a saved field means changing this
    // number as well.
    EXPECT_EQ(prefs.size(), 14u);
    EXPECT_EQ(prefs["firstTimeGameLaunch"], true);
    EXPECT_EQ(prefs["womenDress"].size(), 6u);
    EXPECT_EQ(prefs["unlockedLevelsPerEp"], (nlohmann::json{0, 0}));

    EXPECT_EQ(
        ShellStateGameManager(),
        (nlohmann::json{
            {"currentEpisode", 0}, {"firstTimeLaunch", true}, {"menuToggle", false}, {"isGameplay", false}}));
}

}  // namespace
