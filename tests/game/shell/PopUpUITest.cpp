/*
 * Checks the level-complete, level-fail and pause popups against a booted game: which variant
 * shows, what they record and report, and how they stop and restart game time. Each test calls
 * Launch to reach the main menu, then in most cases Playing to set the level state by hand, and
 * opens a popup by switching menus. Results are read from the game's shared state (current
 * episode, selected level, unlocked levels, time scale), from the recorded sounds and ads, and
 * from the drained analytics events. That shared state outlives a menu switch, so a test that runs
 * several cases sets it anew for each one.
 */
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/PopUpUI.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/RecordingAds.hpp"
#include "tests/game/shell/RecordingSounds.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;
using Levels = std::array<int32_t, 2>;

// An upper bound in frames for a scene to load. StepUntilScene gives -1 when the scene is not
// reached in that time.
constexpr int kFramesToLoad = 120;

// The popups on the boot canvas over a level in progress: a later launch booted, the main-menu scene
// reached, then the state a level leaves behind set by hand. Sounds, interstitials and banners are recorded.
class PopUpUITest : public shell_testing::BootedGameWithUi {
  protected:
    void SetUp() override {
        BootedGameWithUi::SetUp();
        recorder.emplace(sounds);
    }
    void TearDown() override {
        // The sound recorder must hand back the previous provider before the base fixture takes
        // the game down.
        recorder.reset();
        BootedGameWithUi::TearDown();
    }
    void Launch() {
        shell_testing::WriteLaterLaunchFile(folder);
        Boot();
        ASSERT_NE(StepUntilScene(GameManager::kMainMenuScene, kFramesToLoad), -1);
        Step(2);
        // The boot and the menu send events and may play sounds of their own. Both records are
        // emptied here, so a test can expect exact counts for its popup alone.
        hs::Platform::Get().analytics().Drain();
        sounds.clear();
    }
    // Episode 0 is the mom mode and 1 the cooking mode. Levels count from 0, and `unlocked` holds
    // the highest open level of each mode, so (0, 4, {4, 0}) is the fifth mom level with nothing
    // open beyond it. The state is set before the HUD is shown, as the popups opened later work
    // from it.
    void Playing(int episode, int level, Levels unlocked) {
        Game().currentEpisode = episode;
        Variables::selectedLevel = level;
        UserPrefs::unlockedLevelsPerEp = unlocked;
        Menus().SwitchMenu("HUD");
    }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    bool IsShown(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        auto* s = Object(path)->GetComponent<hs::Selectable>();
        ASSERT_NE(s, nullptr) << path;
        // Tests switch menus without running a frame in between, so the tree is marked dirty for
        // the tap to work on the menus as they are now and not as they were last laid out.
        ui->MarkTreeDirty();
        hs::UiSystem::TapResult r = ui->Tap(*s);
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    // The bindings of every button a player could press now.
    Strings Bindings() {
        // Collects the described click bindings of the pressable buttons only, so a button in a
        // hidden popup variant does not count as offered. The tree is marked dirty first for the
        // same reason as in Tap.
        Strings out;
        ui->MarkTreeDirty();
        for (hs::Button* b : ui->PressableButtons()) {
            for (const hs::EventBinding& binding : b->onClick.bindings)
                out.push_back(hs::EventList::Describe(binding));
        }
        return out;
    }
    std::vector<hs::AnalyticsEvent> Progression() {
        std::vector<hs::AnalyticsEvent> out;
        // Draining also discards the events of other categories. A second call returns only what
        // was sent after this one.
        for (const hs::AnalyticsEvent& e : hs::Platform::Get().analytics().Drain()) {
            if (e.category == hs::AnalyticsCategory::Progression) out.push_back(e);
        }
        return out;
    }
    bool IsOn(const std::string& toggle) const {
        return Object("Canvas/Pause/BG/Graphics/Toggle - " + toggle)->GetComponent<hs::Toggle>()->isOn();
    }

    std::vector<SoundState> sounds;
    // Holds a reference to `sounds`, so it has to be declared after that vector and destroyed
    // before it.
    std::optional<RecordingSounds> recorder;
    shell_testing::RecordingAds ads;
    // These two are references into `ads`, so `ads` has to stay declared above them.
    int& interstitials = ads.interstitials;
    int& bannerShows = ads.bannerShows;
};

// Accepts the button id both bare and in quotes, so the answer does not depend on how the
// description prints a string argument.
bool Offers(const Strings& bindings, const std::string& id) {
    for (const std::string& b : bindings) {
        if (b == "PopUpUI.OnButtonPress(" + id + ")" || b == "PopUpUI.OnButtonPress(\"" + id + "\")")
            return true;
    }
    return false;
}

// Completing a level selects the next one and raises the mode's record only when the finished
// level was the highest open. Mom level index 4 with {4, 0} gives selected level 5 and {5, 0}, and
// is saved. Index 2 with {7, 0} selects 3 but leaves the record alone and writes nothing. The last
// cooking level, index 11, still moves the record to 12 and shows the game-end variant instead of
// the level-end one.
TEST_F(PopUpUITest, CompletingALevelRecordsItAndPicksTheVariant) {
    struct Case {
        const char* name;
        int episode;
        int level;
        Levels before;
        bool isGameEnd;
        int episodeAfter;
        int selectedAfter;
        Levels after;
        bool isWritten;
    };
    const Case cases[] = {
        {"mom level 5, the highest open", 0, 4, {4, 0}, false, 0, 5, {5, 0}, true},
        {"mom level 3 replayed with 7 open", 0, 2, {7, 0}, false, 0, 3, {7, 0}, false},
        // The mom mode hands over to the cooking mode where the player left it; its own entry stays.
        {"mom level 12", 0, 11, {11, 3}, false, 1, 3, {11, 3}, false},
        {"cooking level 6", 1, 5, {11, 5}, false, 1, 6, {11, 6}, true},
        {"cooking level 12", 1, 11, {11, 11}, true, 1, 12, {11, 12}, true},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        Playing(c.episode, c.level, c.before);
        // With the file removed first, its existence after the popup opens shows whether
        // completing the level saved.
        std::filesystem::remove(UserPrefs::FilePath());
        // Showing the popup is what records the result. No button is pressed before the checks
        // below.
        Menus().SwitchMenu("LevelComplete");
        EXPECT_EQ(Game().currentEpisode, c.episodeAfter);
        EXPECT_EQ(Variables::selectedLevel, c.selectedAfter);
        EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, c.after);
        EXPECT_EQ(std::filesystem::exists(UserPrefs::FilePath()), c.isWritten);
        EXPECT_EQ(IsShown("Canvas/LevelComplete/Popup 2/Game End Popup"), c.isGameEnd);
        EXPECT_EQ(IsShown("Canvas/LevelComplete/Popup 2/Level End Popup"), !c.isGameEnd);
        EXPECT_FALSE(IsShown("Canvas/LevelComplete/Popup 2/Episode End Popup"));
        // No level follows the last cooking level.
        const Strings bindings = Bindings();
        EXPECT_EQ(Offers(bindings, "Next"), !c.isGameEnd);
        EXPECT_TRUE(Offers(bindings, "Home"));
        EXPECT_EQ(sounds, std::vector<SoundState>{SoundState::LEVELCOMPLETIONSOUND});
        const auto events = Progression();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].status, "Complete");
        // The level just finished, counted from 1, before the record moves on.
        const std::string mode = c.episode == 0 ? "Hearthside" : "Cooking";
        // The case's own episode and level are used because the popup has already moved the game's
        // state on: index 4 of episode 0 must be reported as level 5, although the selected level
        // is now 5, which would read as level 6.
        EXPECT_EQ(events[0].id, "Mode " + mode + " Level " + std::to_string(c.level + 1));
    }
}

TEST_F(PopUpUITest, NextAfterTheLastMomLevelLoadsTheHighestOpenCookingLevel) {
    Launch();
    // The mom mode's last level has index 11. With {11, 2} the popup switches to episode 1 at its
    // highest open level, index 2, and Next must load that level without changing the record.
    Playing(0, 11, {11, 2});
    Menus().SwitchMenu("LevelComplete");
    Tap("Canvas/LevelComplete/Popup 2/Level End Popup/Next");
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    EXPECT_EQ(Game().currentEpisode, 1);
    EXPECT_EQ(Variables::selectedLevel, 2);
    // The cooking mode's third level is in the restaurant.
    EXPECT_NE(StepUntilScene(4, kFramesToLoad), -1);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (Levels{11, 2}));
}

TEST_F(PopUpUITest, FailingALevelReportsItsOwnNumberAndRestartLoadsItAgain) {
    Launch();
    // Index 6 is below the highest open level, 9, so the reported number, 7, can only come from
    // the level being played. Restart must keep index 6 selected.
    Playing(1, 6, {11, 9});
    Menus().SwitchMenu("LevelFail");
    EXPECT_EQ(sounds, std::vector<SoundState>{SoundState::LEVELFAIL});
    const auto events = Progression();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, "Fail");
    EXPECT_EQ(events[0].id, "Mode Cooking Level 7");
    Tap("Canvas/LevelFail/Panel/Restart");
    EXPECT_EQ(Variables::selectedLevel, 6);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    // The cooking mode's seventh level is in the restaurant.
    EXPECT_NE(StepUntilScene(4, kFramesToLoad), -1);
}

TEST_F(PopUpUITest, PauseStopsGameTimeShowsTheQualityAndResumeRestartsIt) {
    Launch();
    Playing(0, 3, {5, 0});
    Variables::graphics_state = GameGraphics::MEDIUM;
    // Passing false keeps the HUD open under the pause popup, which is why both names are listed.
    // The other switches in these tests replace the open menu.
    Menus().SwitchMenu("Pause", false);
    EXPECT_EQ(MainMenus(), (Strings{"HUD", "Pause"}));
    EXPECT_EQ(hs::Time::timeScale(), 0.0f);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(IsOn("Low"));
    EXPECT_TRUE(IsOn("Medium"));
    EXPECT_FALSE(IsOn("High"));
    // Showing the quality does not apply it again.
    EXPECT_EQ(Variables::graphics_state, GameGraphics::MEDIUM);

    // Game time is compared exactly: at a scale of zero, thirty frames must add nothing at all.
    // The same thirty frames after Resume must move it on.
    const float gameTime = hs::Time::time();
    Step(30);
    EXPECT_EQ(hs::Time::time(), gameTime);

    Tap("Canvas/Pause/BG/Graphics/Toggle - High");
    EXPECT_EQ(Variables::graphics_state, GameGraphics::HIGH);
    EXPECT_TRUE(IsOn("High"));
    EXPECT_FALSE(IsOn("Medium"));

    Tap("Canvas/Pause/BG/Resume");
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_EQ(bannerShows, 1);
    EXPECT_EQ(MainMenus(), (Strings{"HUD"}));
    Step(30);
    EXPECT_GT(hs::Time::time(), gameTime);
}

TEST_F(PopUpUITest, TheBackKeyResumesAPause) {
    Launch();
    Playing(0, 3, {5, 0});
    Menus().SwitchMenu("Pause", false);
    // No button is tapped here. The popup reads the key during a frame, so one step is needed
    // before the results show, and they match those of the Resume button.
    hs::Input::Get().HoldKey("escape", true);
    Step();
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenus(), (Strings{"HUD"}));
    EXPECT_EQ(bannerShows, 1);
}

// The time scale outlives the popup and the scene, so each way out has to put it back to 1.
// Otherwise the scene loaded next would start with game time stopped.
TEST_F(PopUpUITest, LeavingThePauseByRestartOrHomeRunsGameTimeAgain) {
    Launch();
    Playing(0, 3, {5, 0});
    Menus().SwitchMenu("Pause", false);
    Tap("Canvas/Pause/BG/Restart");
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    // The mom mode's fourth level is in the house.
    ASSERT_NE(StepUntilScene(2, kFramesToLoad), -1);

    // The level's HUD replaces the loading menu.
    Menus().SwitchMenu("HUD");
    Menus().SwitchMenu("Pause", false);
    // Makes sure the second pause really stopped the time, as the check after Home would pass
    // without it.
    ASSERT_EQ(hs::Time::timeScale(), 0.0f);
    Tap("Canvas/Pause/BG/Home");
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    EXPECT_NE(StepUntilScene(GameManager::kMainMenuScene, kFramesToLoad), -1);
}

TEST_F(PopUpUITest, TheLevelCompletePopupKeepsAPauseStopped) {
    Launch();
    Playing(0, 3, {5, 0});
    Menus().SwitchMenu("Pause", false);
    // Calls the popup directly instead of switching menus, to see its effect on the time scale
    // alone. A scale of 0 counts as a pause and is kept, while any other value, here 0.5, is put
    // back to 1.
    Object("Canvas/LevelComplete")->GetComponent<PopUpUI>()->ShowLevelCompletePopup();
    EXPECT_EQ(hs::Time::timeScale(), 0.0f);
    Menus().SwitchMenu("HUD");
    hs::Time::SetTimeScale(0.5f);
    Object("Canvas/LevelComplete")->GetComponent<PopUpUI>()->ShowLevelCompletePopup();
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenus(), (Strings{"LevelComplete"}));
}

}  // namespace
