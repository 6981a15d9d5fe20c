/*
 * Checks the level selection against saved progress: which cards are open, offered and marked,
 * where the strip stands, and what a press, an unlock or the tutorial does. A test calls Launch
 * first, then Show, which sets the episode and progress and enters the menu anew so that it draws
 * itself from them. Results are read mostly from the scene's objects by path, and from the shared
 * static state in UserPrefs and Variables. Levels count from zero here, while the card objects are
 * named from one.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/LevelSelectionMenu.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/RecordingAds.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;

// An upper bound in frames, not a wait: StepUntilScene stops when the scene arrives, and -1 means
// it did not come in time.
constexpr int kFramesToLoad = 120;
const std::string kMenu = "Canvas/LevelSelection";
const std::string kPanel = kMenu + "/LevelContainer/LevelPanel";

// Takes the zero-based level: Card(0) is Level1 and Card(11) is Level12.
std::string Card(int level) {
    return kPanel + "/Level" + std::to_string(level + 1);
}

// The level selection on the boot canvas, reached as a player reaches it: the game booted, the first scene
// loaded, then the menu switched to. Interstitials, rewarded videos and banner hides are counted.
class LevelSelectionTest : public shell_testing::BootedGameWithUi {
  protected:
    void SetUp() override { BootedGameWithUi::SetUp(); }
    void TearDown() override { BootedGameWithUi::TearDown(); }

    // A later launch waits in the main-menu scene, a first launch in the story scene.
    void Launch(bool isFirst = false) {
        // The file must be on disk before Boot, because it is what makes this run a later launch.
        if (!isFirst) shell_testing::WriteLaterLaunchFile(folder);
        Boot();
        const int scene = isFirst ? GameManager::kStoryScene : GameManager::kMainMenuScene;
        ASSERT_NE(StepUntilScene(scene, kFramesToLoad), -1);
        Step(2);
    }
    // mom and cooking are the index of the highest open level, not a count: Show(0, 3) opens cards
    // 0 to 3. A value of 12, one past the last index, stands for a finished episode.
    void Show(int episode, int mom, int cooking = 0) {
        Game().currentEpisode = episode;
        UserPrefs::unlockedLevelsPerEp = {mom, cooking};
        Reshow();
    }
    // The menu reads progress when it is shown, so it has to be left and entered again for changed
    // values to appear.
    void Reshow() {
        Menus().SwitchMenu("MainMenu");
        Menus().SwitchMenu("LevelSelection");
    }
    LevelSelectionMenu& Menu() { return *Object(kMenu)->GetComponent<LevelSelectionMenu>(); }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    // A path that finds nothing counts as not shown. An object under a hidden parent does too,
    // since the whole chain above it has to be active.
    bool IsShown(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    // Asks only the button itself. IsPressable below asks the laid-out interface, where a card can
    // also fail by being scrolled away or covered.
    bool IsInteractable(int level) const {
        return Object(Card(level))->GetComponent<hs::Button>()->IsInteractable();
    }
    // Menus switched by hand since the last frame: the interface lays itself out again.
    bool IsPressable(int level) {
        ui->MarkTreeDirty();
        return !ui->WhyNotPressable(*Object(Card(level))->GetComponent<hs::Button>()).has_value();
    }
    // A refused tap reports the path and the interface's reason. The fatal assert leaves only this
    // helper, so the calling test still runs its next lines.
    void Tap(const std::string& path) {
        auto* button = Object(path)->GetComponent<hs::Button>();
        ui->MarkTreeDirty();
        hs::UiSystem::TapResult r = ui->Tap(*button);
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    // The card the marker sits on, by the marker's place in the strip; -1 when on none.
    int MarkedCard() {
        // Marker and cards are compared by their centres on the screen; less than one unit apart
        // counts as the same place, which leaves room for rounding.
        const glm::vec2 marker =
            Object(kPanel + "/SelectedSprite")->GetComponent<hs::RectTransform>()->ScreenCenter();
        for (int i = 0; i < 12; ++i) {
            const glm::vec2 card = Object(Card(i))->GetComponent<hs::RectTransform>()->ScreenCenter();
            if (glm::length(card - marker) < 1.0f) return i;
        }
        return -1;
    }
    std::vector<int> Badged() const {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            if (IsShown(Card(i) + "/AdPopup")) out.push_back(i);
        }
        return out;
    }
    // Judged by the lock picture, not by whether the button takes a press: the offered card can be
    // pressed but still wears its lock, so it is in Badged and not in here.
    std::vector<int> Open() const {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            if (!IsShown(Card(i) + "/LockedSprite")) out.push_back(i);
        }
        return out;
    }
    std::vector<std::string> SubMenus() const { return ShellStateMenus()["sub"].get<Strings>(); }

    shell_testing::RecordingAds ads;
    // These refer to the counters inside ads, so they show the current count. ads is declared
    // above them and is therefore built first.
    int& interstitials = ads.interstitials;
    int& rewardedAsks = ads.rewardedAsks;
};

// Both ends are included: Range(0, 3) gives the four levels 0, 1, 2 and 3.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

constexpr const char* kMenuTitle = "Canvas/LevelSelection/Title";

TEST_F(LevelSelectionTest, ShowsOpenLevelsTheMarkerTheBadgeAndTheStripPositionFromTheSavedState) {
    Launch();
    struct Case {
        int unlocked;
        std::vector<int> badged;
        float panelX;
    };
    // The rows take the edges of the strip's three stops: 0 to 3 open stays at 0, 4 to 7 moves to
    // -1633, and 8 to 11 to -3169.5. With 3 open, the marker is on card 3 and the badge on card 4.
    const Case cases[] = {
        {0, {1}, 0.0f},     {3, {4}, 0.0f},       {4, {5}, -1633.0f}, {7, {8}, -1633.0f},
        {8, {9}, -3169.5f}, {10, {11}, -3169.5f}, {11, {}, -3169.5f},  // all twelve open: nothing left to
                                                                       // offer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        Show(0, c.unlocked);
        EXPECT_EQ(Open(), Range(0, c.unlocked));
        EXPECT_EQ(Badged(), c.badged);
        EXPECT_EQ(MarkedCard(), c.unlocked);
        EXPECT_FLOAT_EQ(Object(kPanel)->GetComponent<hs::RectTransform>()->anchoredPosition.x, c.panelX);
        for (int i = 0; i < 12; ++i) {
            // The offered card must take a press although it is locked. With 3 open, cards 0 to 4
            // are interactable and 5 to 11 are not.
            const bool isOffered = !c.badged.empty() && i == c.badged[0];
            EXPECT_EQ(IsInteractable(i), i <= c.unlocked || isOffered) << "level " << i;
        }
    }
}

// The screen's x range of a card: [left, right].
std::pair<float, float> ScreenSpan(const hs::GameObject& card) {
    // A card without a layout node gives the span {0, 0}.
    auto node = hs::RectTransform::NodeOf(card);
    if (!node) return {0.0f, 0.0f};
    const float a = node->ToScreen(node->rect.min()).x;
    const float b = node->ToScreen(node->rect.max()).x;
    // Ordered by value, so left stays the smaller number even if the conversion to the screen
    // mirrors the card.
    return {std::min(a, b), std::max(a, b)};
}

TEST_F(LevelSelectionTest, EachStripPositionShowsTheHighestOpenLevelWholeAndPeeksAtTheNext) {
    Launch();
    for (int unlocked = 0; unlocked < 12; ++unlocked) {
        SCOPED_TRACE("unlocked " + std::to_string(unlocked));
        Show(0, unlocked);
        const auto [left, right] = ScreenSpan(*Object(Card(unlocked)));
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, 1920.0f);
        // The next card shows at least in part, so the strip tells that it goes on.
        if (unlocked < 11) {
            // The next card's left edge must lie left of 1820, that is, more than 100 inside the
            // right edge of the screen. Level index 11 has no next card and is left out.
            EXPECT_LT(ScreenSpan(*Object(Card(unlocked + 1))).first, 1920.0f - 100.0f);
        }
    }
}

TEST_F(LevelSelectionTest, FinishedEpisodeOpensEveryLevelLeavesTheMarkerAndOffersNothing) {
    Launch();
    // First puts the marker on card 5. The value 12 has no card of its own, so the second showing
    // must open everything and leave the marker where this one put it.
    Show(1, 0, 5);
    ASSERT_EQ(MarkedCard(), 5);
    Show(1, 0, 12);
    EXPECT_EQ(Open(), Range(0, 11));
    EXPECT_EQ(Badged(), std::vector<int>{});
    EXPECT_EQ(MarkedCard(), 5);
    EXPECT_EQ(Menu().unlockedLevels, 12);
}

TEST_F(LevelSelectionTest, TaskPicturesAndTheTitleFollowTheEpisode) {
    Launch();
    for (int episode : {0, 1}) {
        Show(episode, 0, 0);
        EXPECT_EQ(Object(kMenuTitle)->GetComponent<hs::Text>()->text,
                  episode == 0 ? "Mom Mode" : "Cooking Mode");
        for (int i = 0; i < 12; ++i) {
            auto* image = Object(Card(i) + "/TaskIcon")->GetComponent<hs::Image>();
            ASSERT_NE(image->sprite, nullptr) << "episode " << episode << ", level " << i;
            // Each card shows its level's entry of the episode's own picture list.
            const auto& icons = episode == 0 ? Menu().mode1TaskIcons : Menu().mode2TaskIcons;
            // Fatal, because icons[i] on the next line would read past the end of a shorter list.
            ASSERT_EQ(icons.size(), 12u);
            EXPECT_EQ(image->sprite, icons[i]) << "episode " << episode << ", level " << i;
            // rfind with position 0 can match only at the start of the name, so this tests a
            // prefix.
            EXPECT_EQ(image->sprite->name.rfind(episode == 0 ? "task_" : "task_cook", 0), 0u);
        }
    }
}

TEST_F(LevelSelectionTest, PressingAnOpenLevelLoadsItBehindLoadingAfterAnInterstitial) {
    Launch();
    Show(1, 0, 4);
    Tap(Card(4));
    EXPECT_EQ(Variables::selectedLevel, 4);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(MainMenus(), (Strings{"Loading"}));
    // The cooking mode's fifth level is in the house.
    EXPECT_NE(StepUntilScene(2, kFramesToLoad), -1);
}

TEST_F(LevelSelectionTest, TheBadgedLevelOffersTheUnlockAndCoinsOpenExactlyOneLevel) {
    Launch();
    Show(0, 0);
    // Below the price of 200, so the coin button is refused first; later in the test 450 coins pay
    // for it.
    UserPrefs::totalCoins = 150;
    Tap(Card(1));
    EXPECT_EQ(SubMenus(), (Strings{"Unlock"}));
    EXPECT_EQ(Variables::_rewardType, Object_Type::LEVELUNLOCK);
    EXPECT_EQ(Variables::currentRequiredCoins, 200);
    // The reward is handed back through this object, so it has to be the level selection's own.
    EXPECT_EQ(Game().GetRewardReferenceObject(), Object(kMenu));
    EXPECT_EQ(Object("Canvas/Unlock/Panel/Price/Amount")->GetComponent<hs::Text>()->text, "200");
    EXPECT_EQ(interstitials, 0);
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));

    // The video is only asked for; its reward comes from the ads service.
    Tap("Canvas/Unlock/Panel/WatchVideo");
    EXPECT_EQ(rewardedAsks, 1);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);

    // Too few coins: the "noCoins" offer opens; nothing is taken or opened.
    Tap("Canvas/Unlock/Panel/CoinsUnlock");
    EXPECT_EQ(SubMenus(), (Strings{"noCoins"}));
    EXPECT_EQ(UserPrefs::totalCoins, 150);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);

    UserPrefs::totalCoins = 450;
    Tap("Canvas/noCoins/Panel/Close");
    Tap(Card(1));
    Tap("Canvas/Unlock/Panel/CoinsUnlock");
    // 450 less the price of 200.
    EXPECT_EQ(UserPrefs::totalCoins, 250);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (std::array<int32_t, 2>{1, 0}));
    EXPECT_EQ(SubMenus(), Strings{});
    // There is no Reshow since the purchase: the menu must refresh itself, with card 1 open, the
    // badge moved on to card 2 and the marker on card 1.
    EXPECT_EQ(Open(), Range(0, 1));
    EXPECT_EQ(Badged(), std::vector<int>{2});
    EXPECT_EQ(MarkedCard(), 1);
    // The purchase must have reached the disk too, not just the static values checked above.
    const std::string saved = shell_testing::ReadFile(UserPrefs::FilePath());
    EXPECT_NE(saved.find("unlockedLevelsPerEp0 : 1 : System.Int32"), std::string::npos) << saved;
    EXPECT_NE(saved.find("totalCoins : 250 : System.Int32"), std::string::npos) << saved;
}

TEST_F(LevelSelectionTest, UnlockRewardOpensTheNextLevelOfTheCurrentEpisodeOnly) {
    Launch();
    // The cooking mode is current with index 2 open. Its slot must go from 2 to 3 while the mom
    // mode's 4 stays.
    Show(1, 4, 2);
    Menu().LevelUnlockReward();
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (std::array<int32_t, 2>{4, 3}));
    EXPECT_EQ(Open(), Range(0, 3));
}

TEST_F(LevelSelectionTest, ALockedLevelFurtherOnTakesNoPressAndDoesNothing) {
    Launch();
    Show(0, 2);
    EXPECT_FALSE(IsInteractable(4));
    const int before = Variables::selectedLevel;
    // Calls the handler directly, past the button that would not take the press, so the handler
    // itself has to turn the level away. With 2 open, level 3 is the offered one and 4 lies beyond
    // it.
    Menu().OnLevelButtonPress(4);
    EXPECT_EQ(SubMenus(), Strings{});
    EXPECT_EQ(Variables::selectedLevel, before);
    EXPECT_EQ(Variables::_rewardType, Object_Type::NONE);
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_EQ(interstitials, 0);
}

TEST_F(LevelSelectionTest, FirstLaunchShowsTheTutorialOnTheFirstVisitOnlyWithScrollingOff) {
    Launch(true);
    auto* scroll = Object(kMenu + "/LevelContainer")->GetComponent<hs::ScrollRect>();
    Show(0, 0);
    EXPECT_TRUE(IsShown(kMenu + "/TutorialHand"));
    EXPECT_TRUE(IsShown(kMenu + "/TutorialBubble"));
    EXPECT_FALSE(scroll->enabled());
    // The tutorial's pointer does not cover the level it points at.
    EXPECT_TRUE(IsPressable(0));

    // A press hides the pointer; scrolling stays off until the menu shows again.
    Menu().OnLevelButtonPress(5);
    // Even a press on a locked card does this: level 5 is neither open nor the offered level 1.
    EXPECT_FALSE(IsShown(kMenu + "/TutorialHand"));
    EXPECT_FALSE(scroll->enabled());

    Reshow();
    EXPECT_FALSE(IsShown(kMenu + "/TutorialHand"));
    EXPECT_TRUE(scroll->enabled());
}

TEST_F(LevelSelectionTest, LaterLaunchShowsNoTutorial) {
    Launch();
    // The same progress as in the first-launch test above, so only the kind of launch can make the
    // difference.
    Show(0, 0);
    EXPECT_FALSE(IsShown(kMenu + "/TutorialHand"));
    EXPECT_TRUE(Object(kMenu + "/LevelContainer")->GetComponent<hs::ScrollRect>()->enabled());
}

TEST_F(LevelSelectionTest, HomeGoesBackToTheMainMenuAndTheMenuCanBeShownAgain) {
    Launch();
    // Stands for a game left while time was stopped.
    hs::Time::SetTimeScale(0.0f);
    Show(0, 3);
    // Showing the menu runs game time again.
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    Tap(kMenu + "/Home");
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    // A frame passes with the menu hidden; the object must still be there, since the same one is
    // shown again below.
    Step();
    ASSERT_NE(Object(kMenu), nullptr);
    Menus().SwitchMenu("LevelSelection");
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_EQ(Open(), Range(0, 3));
}

}  // namespace
