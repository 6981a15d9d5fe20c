/*
 * Checks the main menu in its own scene: what showing it sets up, what each card and small button
 * does, and when the tutorial and the rate-us dialog appear. Preferences that the menu reads as it
 * opens are set before OpenMenuScene; later changes need Reshow, which leaves the menu and comes
 * back. Delayed effects are checked by stepping a counted number of frames to just before and just
 * after they are due. Sounds, links, banner hides and video requests are recorded by the base
 * fixture, and tests clear the earlier entries where only the next action should count.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;
using shell_testing::MenuSceneTest;
using Strings = std::vector<std::string>;

// Step counts frames, sixty to the second, so half a second is 30 steps.
constexpr int kOneSecond = 60;

class MainMenuTest : public MenuSceneTest {
  protected:
    MainMenu& Menu() { return *Get<MainMenu>("Canvas/MainMenu"); }
    // Looks at the object's own flag, not at its parents. After a card is tapped the main menu
    // itself is hidden, and a check of the whole chain would then call the tutorial hand inactive
    // whether or not it had been switched off.
    bool IsActive(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o && o->activeSelf();
    }
    // Shows the main menu again, as a return from another menu does.
    void Reshow() {
        Menus().SwitchMenu("LevelSelection");
        Menus().SwitchMenu("MainMenu");
    }
};

TEST_F(MainMenuTest, ShowingTheMenuEndsGameplaySetsTheMusicAndHidesTheBanner) {
    OpenMenuScene(Launch::LaterAccepted);
    ASSERT_EQ(MainMenus(), (Strings{"MainMenu"}));
    // Set by hand so that the showing has something to end. The banner count is cleared only after
    // leaving the menu, so the single hide counted below comes from the return.
    Game().isGameplay = true;
    Menus().SwitchMenu("LevelSelection");
    bannerHides = 0;
    Menus().SwitchMenu("MainMenu");
    EXPECT_FALSE(Game().isGameplay);
    EXPECT_EQ(bannerHides, 1);
    auto* music = SoundManager::Instance()->BackgroundSoundSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
}

TEST_F(MainMenuTest, MomModeOpensItsLevelSelectionAndEndsTheTutorial) {
    OpenMenuScene(Launch::First);
    Tap("Canvas/PrivacyPolicy/Panel/Accept");
    // The first showing of a first launch points at the mom mode.
    EXPECT_TRUE(IsActive("Canvas/MainMenu/TutorialHand"));
    EXPECT_TRUE(IsActive("Canvas/MainMenu/TutorialBubble"));
    // Starts from the other episode, so that the 0 expected after the tap is the tap's own doing.
    Game().currentEpisode = 1;
    // Reading the events also empties the list, so the next read holds only what the tap adds.
    DesignEvents();
    sounds.clear();
    Tap("Canvas/MainMenu/Cards/Mom");
    EXPECT_EQ(DesignEvents(), (Strings{"MomMode:Start"}));
    EXPECT_EQ(sounds, (std::vector<SoundState>{SoundState::BUTTONCLICKSOUND}));
    EXPECT_EQ(Game().currentEpisode, 0);
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_FALSE(IsActive("Canvas/MainMenu/TutorialHand"));
    EXPECT_FALSE(IsActive("Canvas/MainMenu/TutorialBubble"));
    // Once per run.
    Menus().SwitchMenu("MainMenu");
    EXPECT_FALSE(IsActive("Canvas/MainMenu/TutorialHand"));
}

TEST_F(MainMenuTest, FirstLaunchShowsTheTutorialAndNeverTheRateUsChance) {
    OpenMenuScene(Launch::First);
    Tap("Canvas/PrivacyPolicy/Panel/Decline");
    EXPECT_TRUE(Menu().isTutorialDone);
    // The rate-us chance is a delayed call on the menu, so a pending invoke shows that the chance
    // was drawn, without waiting for the dialog.
    EXPECT_FALSE(Menu().IsInvoking());
    // Later showings of a first launch get the chance one time in ten, as later launches do.
    int chances = 0;
    // At one in ten, 200 showings give 20 on average with a spread of about 4, so the limits of 5
    // and 45 leave wide room for luck.
    for (int i = 0; i < 200; ++i) {
        Reshow();
        if (Menu().IsInvoking()) ++chances;
        // Drops the pending call, which would otherwise still be there on the next round and be
        // counted again.
        Menu().CancelInvoke();
    }
    EXPECT_GT(chances, 5);
    EXPECT_LT(chances, 45);
}

TEST_F(MainMenuTest, TheRateUsChanceComesHalfASecondLater) {
    UserPrefs::isRatesUS = false;  // a player who has not rated yet can be asked
    OpenMenuScene(Launch::LaterAccepted);
    EXPECT_FALSE(IsActive("Canvas/MainMenu/TutorialHand"));
    int shown = 0;
    // Chance decides which showings get the delayed call, so this tries up to 200 times and stops
    // after three dialogs.
    for (int i = 0; i < 200 && shown < 3; ++i) {
        // A dialog left from the last round would make the check for no submenu fail.
        Menus().CloseSubMenu();
        Reshow();
        if (!Menu().IsInvoking()) continue;
        // 28 frames are just short of the half second, so nothing may be open yet. Three more make
        // 31, and the call must have run.
        Step(kOneSecond / 2 - 2);
        EXPECT_TRUE(SubMenus().empty());
        Step(3);
        EXPECT_FALSE(Menu().IsInvoking());
        // Counted and not expected each time; the test asks only that the dialog came at least
        // once.
        if (SubMenus() == Strings{"RateUS"}) ++shown;
    }
    EXPECT_GT(shown, 0);
}

TEST_F(MainMenuTest, CookingModeOpenByDefaultHidesTheLockAndEnters) {
    OpenMenuScene(Launch::LaterAccepted);
    EXPECT_FALSE(IsActive("Canvas/MainMenu/Cards/Cooking/LockIcon"));
    DesignEvents();
    Tap("Canvas/MainMenu/Cards/Cooking");
    EXPECT_EQ(DesignEvents(), (Strings{"ChefMode:Start"}));
    EXPECT_EQ(Game().currentEpisode, 1);
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_TRUE(SubMenus().empty());
}

TEST_F(MainMenuTest, LockedCookingModeIsUnlockedByAWatchedVideo) {
    // Set before the scene opens, so the menu's first showing already puts the lock on the card.
    UserPrefs::isCookingModeUnlocked = false;
    OpenMenuScene(Launch::LaterAccepted);
    EXPECT_TRUE(IsActive("Canvas/MainMenu/Cards/Cooking/LockIcon"));
    DesignEvents();
    Tap("Canvas/MainMenu/Cards/Cooking");
    EXPECT_EQ(SubMenus(), (Strings{"ModeLocked"}));
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    EXPECT_EQ(Game().currentEpisode, 0);
    // A locked card must not report a start of the mode; that event comes only with the reward
    // below.
    EXPECT_TRUE(DesignEvents().empty());

    Tap("Canvas/ModeLocked/Panel/WatchVideo");
    EXPECT_EQ(rewardedAsks, 1);
    EXPECT_EQ(Variables::_rewardType, Object_Type::MODE);
    // The object that the reward is later called on, as the test does by hand further down.
    EXPECT_EQ(Game().GetRewardReferenceObject(), Object("Canvas/MainMenu"));
    EXPECT_EQ(SubMenus(), (Strings{"ModeLocked"}));  // nothing more until the video is watched

    // The reward dispatch calls the reference object back.
    hs::StepResult r = hs::CallStep(*Game().GetRewardReferenceObject(), "MainMenu", "ModeUnlockReward", {});
    ASSERT_TRUE(r.ok) << r.error;
    // The order counts: the unlock is reported first, then the mode starts as if its open card had
    // been tapped.
    EXPECT_EQ(DesignEvents(), (Strings{"Cooking Mode Unlocked Through AD", "ChefMode:Start"}));
    EXPECT_TRUE(UserPrefs::isCookingModeUnlocked);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isCookingModeUnlocked : True"),
              std::string::npos);
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_EQ(MainMenus(), (Strings{"LevelSelection"}));
    EXPECT_EQ(Game().currentEpisode, 1);
}

TEST_F(MainMenuTest, LockedModeDialogCloses) {
    UserPrefs::isCookingModeUnlocked = false;
    OpenMenuScene(Launch::LaterAccepted);
    Tap("Canvas/MainMenu/Cards/Cooking");
    Tap("Canvas/ModeLocked/Panel/Close");
    EXPECT_TRUE(SubMenus().empty());
    EXPECT_EQ(rewardedAsks, 0);
}

TEST_F(MainMenuTest, LifeStoryLoadsTheStoryTwoSecondsLaterWithTheMenuAndCoinBarClosed) {
    OpenMenuScene(Launch::LaterAccepted);
    DesignEvents();
    Tap("Canvas/MainMenu/Cards/Story");
    EXPECT_EQ(DesignEvents(), (Strings{"LifeStory:Start"}));
    // The fade covers the menu without hiding it.
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade", "MainMenu"}));
    // 118 of the 120 frames: the menu scene and the coin bar must still be there. The story scene
    // then has three frames to arrive.
    Step(2 * kOneSecond - 2);
    EXPECT_EQ(CurrentScene(), GameManager::kMainMenuScene);
    EXPECT_EQ(SpecialMenus(), (Strings{"CoinsBar"}));
    EXPECT_NE(StepUntilScene(GameManager::kStoryScene, 3), -1);
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade"}));
    EXPECT_TRUE(SpecialMenus().empty());
}

TEST_F(MainMenuTest, LifeStoryMutesTheMusicThenPlaysItsClip) {
    OpenMenuScene(Launch::LaterAccepted);
    auto clip = hs::AudioClip::Silent("story", 2.0);
    // A clip of the test's own, so that the music's clip can be compared with it by identity.
    Menu().clip = clip;
    Menu().LifeStory();
    auto* music = SoundManager::Instance()->BackgroundSoundSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, nullptr);
    // 62 frames are past the one second after which the clip is set, and well short of the two
    // seconds after which the story scene loads.
    Step(kOneSecond + 2);
    EXPECT_EQ(music->clip, clip);
}

TEST_F(MainMenuTest, DecorationFollowsTheGraphicsQuality) {
    OpenMenuScene(Launch::LaterAccepted);
    const std::pair<GameGraphics, bool> cases[] = {
        {GameGraphics::LOW, true}, {GameGraphics::MEDIUM, true}, {GameGraphics::HIGH, false}};
    // Low and medium quality share the simple picture and only high has the live one. Both objects
    // are checked for each card, so exactly one of the pair may be active.
    for (const auto& [quality, isSimple] : cases) {
        // The menu reads the quality when it is shown, so the change appears only after Reshow.
        Variables::graphics_state = quality;
        Reshow();
        for (const char* card : {"Mom", "Cooking", "Story"}) {
            const std::string frame = std::string("Canvas/MainMenu/Cards/") + card + "/PictureFrame/";
            EXPECT_EQ(IsActive(frame + "Simple"), isSimple) << EnumName(quality) << " " << card;
            EXPECT_EQ(IsActive(frame + "Live"), !isSimple) << EnumName(quality) << " " << card;
        }
    }
}

TEST_F(MainMenuTest, SmallButtonsOpenThePolicyTheRateUsDialogWithItsStoreLinkAndQuit) {
    OpenMenuScene(Launch::LaterAccepted);
    Tap("Canvas/MainMenu/Privacy");
    UserPrefs::isRatesUS = false;  // the dialog then shows its star panel, which carries the store link
    Tap("Canvas/MainMenu/RateUs");
    EXPECT_EQ(SubMenus(), (Strings{"RateUS"}));
    Tap("Canvas/RateUS/StarRatingAndFeedback/StorePage");
    // Both links in the order of the taps: the privacy button opens its link straight away, the
    // store link comes from inside the dialog.
    EXPECT_EQ(links,
              (Strings{"https://hearthside.example.org/privacy", "https://hearthside.example.org/store"}));
    Menus().CloseSubMenu();
    Tap("Canvas/MainMenu/Settings");
    EXPECT_EQ(SubMenus(), (Strings{"Settings"}));
    EXPECT_EQ(MainMenus(), (Strings{"MainMenu"}));
    Menus().CloseSubMenu();
    // Checked before the tap as well, so that the request can only come from the Quit button.
    EXPECT_FALSE(hs::Platform::Get().application().IsQuitRequested());
    Tap("Canvas/MainMenu/Quit");
    EXPECT_TRUE(hs::Platform::Get().application().IsQuitRequested());
}

TEST_F(MainMenuTest, EveryButtonCanBePressedOnSmallAndLargeScreens) {
    // With the mode locked, the lock icon shows on the cooking card, and the card must still take
    // the press.
    UserPrefs::isCookingModeUnlocked = false;
    OpenMenuScene(Launch::LaterAccepted);
    const Strings expected = {"Cards/Mom", "Cards/Cooking", "Cards/Story", "Settings",
                              "Privacy",   "RateUs",        "Quit"};
    // Two wide screens of the same shape and a narrower 4:3 one, since the layout can shift with
    // the shape as well as with the size.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(1600, 1200)}) {
        ui->SetScreenSizeOverride(screen);
        for (const std::string& name : expected) {
            auto* button = Get<hs::Button>("Canvas/MainMenu/" + name);
            ASSERT_NE(button, nullptr) << name;
            auto why = ui->WhyNotPressable(*button);
            // The message is built only when the expectation fails, which is when why holds a
            // reason, so reading it there is valid.
            EXPECT_FALSE(why.has_value()) << name << " at " << screen.x << "x" << screen.y << ": " << *why;
        }
    }
}

TEST_F(MainMenuTest, EveryDialogButtonRequestsTheClick) {
    struct Case {
        const char* dialog;  // opened first; empty: the main menu itself
        const char* button;
    };
    const Case cases[] = {
        {"", "Canvas/MainMenu/Settings"},
        {"", "Canvas/MainMenu/RateUs"},
        {"Settings", "Canvas/Settings/Panel/Done"},
        {"Settings", "Canvas/Settings/Panel/Close"},
        {"ModeLocked", "Canvas/ModeLocked/Panel/Close"},
        {"ModeLocked", "Canvas/ModeLocked/Panel/WatchVideo"},
        {"QuitConfirm", "Canvas/QuitConfirm/Panel/Stay"},
    };
    OpenMenuScene(Launch::LaterAccepted);
    for (const Case& c : cases) {
        Menus().CloseSubMenu();
        if (*c.dialog) Menus().SubMenu(c.dialog);
        // Cleared after the dialog is opened, so only the tap's own sounds are counted.
        sounds.clear();
        Tap(c.button);
        // Exactly one click: none means that the button is silent, two that the sound is requested
        // twice. Other sounds may come along.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundState::BUTTONCLICKSOUND), 1) << c.button;
    }
    // The rate-us dialog shows one of its two panels; the star panel is the one with the most buttons.
    UserPrefs::isRatesUS = false;
    // Set together with isRatesUS before the dialog opens, so that it comes up with the star panel
    // whose buttons are tapped below.
    UserPrefs::isUserSuggestion = true;
    for (const char* button : {"Stars/Star 1", "Stars/Star 5", "Submit", "Close"}) {
        Menus().CloseSubMenu();
        Menus().SubMenu("RateUS");
        sounds.clear();
        Tap(std::string("Canvas/RateUS/StarRatingAndFeedback/") + button);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundState::BUTTONCLICKSOUND), 1) << button;
    }
}

}  // namespace
