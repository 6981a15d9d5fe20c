/*
 * Plays the game's ad roads from request to payout on a booted game with simulated ad services. A
 * test says which service has an ad loaded, taps a button or calls Ads, checks which ad shows,
 * ends it through the driver or the ad screen, and then looks at coins, unlocks, the saved file
 * and the analytics events. The pending reward lives in two shared places, Variables::_rewardType
 * and the game's reward reference object, and both have to be set before the reward arrives.
 * Frames are stepped by hand, sixty to a second, so effects are checked only after a Step.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/services/AdsCaller.hpp"
#include "game/services/AdsManager.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// An upper limit on the frames to wait; reaching the scene sooner ends the wait.
constexpr int kFramesToLoad = 120;

// A later launch in the main-menu scene with the real ad services: the game's own AdsManager, AdsCaller and
// ad screen from the boot scene. The simulated services are set and ads ended through the driver's `ads`
// and `ad` commands, as a tester would.
class AdsTest : public shell_testing::BootedGameWithUi {
  protected:
    // The order matters: the base class prepares the folder, the save file must be in it before
    // Boot, and ads are cleared only once the menu scene runs.
    void SetUp() override {
        BootedGameWithUi::SetUp();
        shell_testing::WriteLaterLaunchFile(folder);
        UserPrefs::isPolicyAccepted = true;
        Boot();
        // A fatal failure in SetUp skips the test body, so no test runs in the wrong scene.
        ASSERT_NE(StepUntilScene(GameManager::kMainMenuScene, kFramesToLoad), -1);
        Step(2);
        // Whatever loaded by itself at start is dropped: each test says what the services hold.
        Drive({{"cmd", "ads"},
               {"directInterstitial", false},
               {"directRewarded", false},
               {"directBanner", false},
               {"mediationInterstitial", false},
               {"mediationRewarded", false},
               {"mediationBanner", false}});
        // Drain hands out the events and empties the list, so what was logged while booting does
        // not reach a test's first check.
        hs::Platform::Get().analytics().Drain();
    }
    // Expects the command to succeed and prints it with the error if not, but lets the test go on.
    // A test that wants a refusal has to call driver.Execute itself.
    Json Drive(Json command) {
        hs::DriverReply reply = driver.Execute(command);
        EXPECT_TRUE(reply.ok) << command.dump() << ": " << reply.error;
        return reply.fields;
    }
    // The ad on screen as {"kind", "service"}, or null.
    Json Showing() { return Drive({{"cmd", "ads"}})["showing"]; }
    static Json Ad(const char* kind, const char* service) { return {{"kind", kind}, {"service", service}}; }
    // The ASSERTs here leave only this helper, not the calling test; a failed tap is recorded and
    // the test carries on.
    void Tap(const std::string& path) {
        hs::GameObject* o = hs::Runtime::Get().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        auto* s = o->GetComponent<hs::Selectable>();
        ASSERT_NE(s, nullptr) << path;
        // Menus may have opened or closed since the last layout, so the tree is marked for a
        // rebuild before the tap is judged.
        ui->MarkTreeDirty();
        hs::UiSystem::TapResult r = ui->Tap(*s);
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    // A path that finds nothing counts as not shown, the same as an object that is hidden or has a
    // hidden parent.
    bool IsShown(const std::string& path) const {
        hs::GameObject* o = hs::Runtime::Get().FindByPath(path);
        return o && o->activeInHierarchy();
    }
    // Each call takes the events away. A test that looks at them twice must keep the returned
    // list.
    std::vector<hs::AnalyticsEvent> Events() { return hs::Platform::Get().analytics().Drain(); }
    // Keeps the events of one category, in order, as text. An ad event gives action, type, network
    // and placement, as in "Show Interstitial SimulatedDirect Interstitial"; an event of another
    // category gives only its id.
    static Strings Texts(const std::vector<hs::AnalyticsEvent>& events, hs::AnalyticsCategory category) {
        Strings out;
        for (const hs::AnalyticsEvent& e : events) {
            if (e.category != category) continue;
            out.push_back(category == hs::AnalyticsCategory::Ad
                              ? e.action + " " + e.adType + " " + e.network + " " + e.placement
                              : e.id);
        }
        return out;
    }

    hs::Driver driver;
};

// One row of a decision table: the device model, what each service has loaded, and the ad that
// must show, with null for none.
struct PolicyCase {
    const char* name;
    const char* model;
    bool direct;
    bool mediation;
    bool appOpen;
    Json expected;  // what shows after the request
};

TEST_F(AdsTest, InterstitialFollowsTheDeviceRuleAndGivesWayToAnOpenAppOpenAd) {
    // The model is matched by maker, whatever the case of its letters. "HUAWEI P30" takes
    // mediation although direct is loaded too, and "Honor 50" shows nothing rather than fall back
    // to direct. An app-open ad already on screen stays, and no interstitial covers it.
    const std::vector<PolicyCase> cases = {
        {"direct first", "Pixel 7", true, true, false, Ad("interstitial", "direct")},
        {"mediation when direct has none", "Pixel 7", false, true, false, Ad("interstitial", "mediation")},
        {"maker in capitals: mediation only", "HUAWEI P30", true, true, false,
         Ad("interstitial", "mediation")},
        {"honor without a mediation ad: nothing", "Honor 50", true, false, false, nullptr},
        {"an open app-open ad has priority", "Pixel 7", true, true, true, Ad("appOpen", "direct")},
        {"nothing loaded anywhere", "Pixel 7", false, false, false, nullptr},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets all the states it depends on, so nothing a service loaded or showed during
        // an earlier row carries over.
        Drive({{"cmd", "ads"},
               {"deviceModel", c.model},
               {"directInterstitial", c.direct},
               {"mediationInterstitial", c.mediation},
               {"appOpenShowing", c.appOpen}});
        Ads::Current().ShowInterstitialAd();
        EXPECT_EQ(Showing(), c.expected);
        // Drive expects success, so close is sent only when an ad is up. The step after it lets
        // the close finish before the next row.
        if (!Showing().is_null()) Drive({{"cmd", "ad"}, {"action", "close"}});
        Step(1);
    }
}

TEST_F(AdsTest, RewardedVideoFollowsTheDeviceRuleAndTheDirectFill) {
    // The same rule as for interstitials, decided from the rewarded fill alone: "hOnOr Magic" goes
    // to mediation, and "huawei" with only a direct video gets none.
    const std::vector<PolicyCase> cases = {
        {"direct when loaded", "Pixel 7", true, true, false, Ad("rewarded", "direct")},
        {"mediation when direct has none", "Pixel 7", false, true, false, Ad("rewarded", "mediation")},
        {"maker in any case: mediation only", "hOnOr Magic", true, true, false, Ad("rewarded", "mediation")},
        {"mediation-only device without a video: nothing", "huawei", true, false, false, nullptr},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drive({{"cmd", "ads"},
               {"deviceModel", c.model},
               {"directRewarded", c.direct},
               {"mediationRewarded", c.mediation}});
        Ads::Current().ShowRewardedAd();
        EXPECT_EQ(Showing(), c.expected);
        if (!Showing().is_null()) Drive({{"cmd", "ad"}, {"action", "close"}});
        Step(1);
    }
}

TEST_F(AdsTest, ModeUnlockRoadPaysOnlyAVideoWatchedToTheEnd) {
    // The mode is locked before the menu is opened, so that tapping its card leads to the locked
    // panel instead of the game.
    UserPrefs::isCookingModeUnlocked = false;
    Menus().SwitchMenu("MainMenu");
    Step(1);
    Drive({{"cmd", "ads"}, {"directRewarded", true}});
    Tap("Canvas/MainMenu/Cards/Cooking");
    Tap("Canvas/ModeLocked/Panel/WatchVideo");
    EXPECT_EQ(Showing(), Ad("rewarded", "direct"));
    Step(1);
    EXPECT_EQ(hs::Time::timeScale(), 0.0f) << "game time stops under a full-screen ad";
    EXPECT_TRUE(IsShown("AdScreen/Panel"));
    // This also empties the event list, so the check after the early close sees only what came
    // later.
    EXPECT_EQ(Texts(Events(), hs::AnalyticsCategory::Ad),
              (Strings{"Show RewardedVideo SimulatedDirect RewardedVideo"}));

    // "close" ends the video before its end, and "reward" further down ends it as watched. Only
    // the second may unlock the mode.
    Drive({{"cmd", "ad"}, {"action", "close"}});
    Step(1);
    EXPECT_FALSE(UserPrefs::isCookingModeUnlocked);
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
    EXPECT_TRUE(IsShown("AdScreen/Notice")) << "closing early says it paid nothing";
    EXPECT_TRUE(Events().empty());

    // Three seconds of frames. No new "ads" command follows, so the second tap depends on the
    // direct service having loaded again by itself.
    Step(3 * 60);  // the direct network loads the next video; the notice has gone
    EXPECT_FALSE(IsShown("AdScreen/Notice"));
    Tap("Canvas/ModeLocked/Panel/WatchVideo");
    ASSERT_EQ(Showing(), Ad("rewarded", "direct"));
    Drive({{"cmd", "ad"}, {"action", "reward"}});
    Step(1);
    EXPECT_TRUE(UserPrefs::isCookingModeUnlocked);
    // One frame after the reward the unlock is already in the file, so quitting right after the
    // video does not lose it.
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isCookingModeUnlocked : True"),
              std::string::npos);
    EXPECT_EQ(Game().GetRewardReferenceObject(), nullptr) << "the dispatch clears the reference object";
    EXPECT_FALSE(IsShown("AdScreen/Notice")) << "a watched video shows no such line";
}

TEST_F(AdsTest, LevelUnlockRoadOpensTheNextLevelThroughTheMediationVideo) {
    Game().currentEpisode = 0;
    // With 0 unlocked in the episode, Level2 is the first locked level, and the reward raises the
    // count from 0 to 1.
    UserPrefs::unlockedLevelsPerEp = {0, 0};
    Menus().SwitchMenu("LevelSelection");
    Step(2);
    // Direct was emptied in SetUp, so the request has to fall through to mediation.
    Drive({{"cmd", "ads"}, {"mediationRewarded", true}});
    Tap("Canvas/LevelSelection/LevelContainer/LevelPanel/Level2");
    Tap("Canvas/Unlock/Panel/WatchVideo");
    ASSERT_EQ(Showing(), Ad("rewarded", "mediation"));
    Drive({{"cmd", "ad"}, {"action", "reward"}});
    Step(1);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 1);
    const std::vector<hs::AnalyticsEvent> events = Events();
    // The show event names the service that played the video, while the reward event says "Both"
    // whichever it was and carries the reward type in its placement.
    EXPECT_EQ(Texts(events, hs::AnalyticsCategory::Ad),
              (Strings{"Show RewardedVideo SimulatedMediation RewardedVideo",
                       "RewardReceived RewardedVideo Both RewardReceived:LEVELUNLOCK"}));
}

// The player's own road: the ad screen counts the video down on real time, then Close collects.
TEST_F(AdsTest, CoinVideoWatchedOnTheAdScreenPaysAHundredCoins) {
    UserPrefs::totalCoins = 40;
    UserPrefs::Save();
    Menus().SwitchMenu("MainMenu");
    Menus().SpecialMenus("CoinsBar");
    Step(1);
    Drive({{"cmd", "ads"}, {"directRewarded", true}});
    // The type decides what a finished video pays and what the ad screen promises, so it has to be
    // set before the video starts.
    Variables::_rewardType = Object_Type::COINS;
    Drive({{"cmd", "call"},
           {"path", "Canvas/CoinsBar"},
           {"component", "CoinsCounter"},
           {"step", "WatchVideoCoins"}});
    Step(1);
    // During the countdown only the early way out is offered; the button that collects appears at
    // the end.
    EXPECT_TRUE(IsShown("AdScreen/Panel/Card/CloseEarly"));
    EXPECT_FALSE(IsShown("AdScreen/Panel/Close"));
    const std::string message =
        hs::Runtime::Get().FindByPath("AdScreen/Panel/Card/Message")->GetComponent<hs::Text>()->text;
    EXPECT_NE(message.find("100 coins"), std::string::npos) << "the video says what it pays: " << message;
    // Calls the step behind the hidden button directly, which a tap could not do. Close itself
    // must refuse, not just be out of sight.
    Drive({{"cmd", "call"}, {"path", "AdScreen"}, {"component", "AdScreen"}, {"step", "Close"}});
    EXPECT_EQ(Showing(), Ad("rewarded", "direct")) << "a video cannot be collected before its end";

    // Game time stands still under the ad, so a countdown on game time would never end and the
    // next check would fail.
    Step(5 * 60);
    ASSERT_TRUE(IsShown("AdScreen/Panel/Close"));
    Tap("AdScreen/Panel/Close");
    Step(1);
    EXPECT_TRUE(Showing().is_null());
    // The 40 coins from the start plus 100 for the video.
    EXPECT_EQ(UserPrefs::totalCoins, 140);
    const std::vector<hs::AnalyticsEvent> events = Events();
    EXPECT_EQ(Texts(events, hs::AnalyticsCategory::Ad).back(),
              "RewardReceived RewardedVideo Both RewardReceived:COINS");
    // The coins are in memory one frame after the close; the file is read only after four more
    // seconds.
    Step(4 * 60);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("totalCoins : 140 :"), std::string::npos);
}

TEST_F(AdsTest, RewardForAScreenThatIsGoneFailsAndPaysNothing) {
    hs::GameObject* shop = hs::GameObject::Create("ClosedShop");
    Game().SetRewardReferenceObject(shop);
    Variables::_rewardType = Object_Type::UTENSILS;
    // The frame after Destroy lets the removal finish, so the reward meets a reference to an
    // object that no longer exists.
    hs::Destroy(shop);
    Step(1);
    const int coins = UserPrefs::totalCoins;
    AdsManager::Instance->RewardRecieved();
    // The failure is logged as a design event with the name of the reward type, and no ad event is
    // expected for it.
    EXPECT_EQ(Texts(Events(), hs::AnalyticsCategory::Design), (Strings{"Reward Failed UTENSILS"}));
    EXPECT_EQ(UserPrefs::totalCoins, coins);

    // A reward while none is pending pays nothing and only clears the reference object.
    Game().SetRewardReferenceObject(hs::Runtime::Get().FindByPath("Canvas/MainMenu"));
    Variables::_rewardType = Object_Type::NONE;
    AdsManager::Instance->RewardRecieved();
    // With no reward pending there is not even a failure event, although the object registered is
    // a real screen.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Game().GetRewardReferenceObject(), nullptr);
    EXPECT_EQ(UserPrefs::totalCoins, coins);
}

// Every kind that calls its screen back fails the same way when the screen is gone, or when the object left
// registered is not that screen; a kind that needs no screen is not affected by a stale object.
TEST_F(AdsTest, EveryCallBackKindFailsWithoutItsScreenAndPaysNothing) {
    UserPrefs::isCookingModeUnlocked = false;
    UserPrefs::unlockedLevelsPerEp = {0, 0};
    const int coins = UserPrefs::totalCoins;
    // These kinds hand their reward to a screen. COINS is not among them because it pays into the
    // total directly, as the end of the test shows.
    for (Object_Type kind : {Object_Type::LEVELUNLOCK, Object_Type::REWARD_WHEEL, Object_Type::SPIN_AGAIN,
                             Object_Type::WOMEN_DRESS, Object_Type::UTENSILS, Object_Type::MINI_REWARD,
                             Object_Type::MODE}) {
        SCOPED_TRACE(EnumName(kind));
        Variables::_rewardType = kind;
        hs::GameObject* gone = hs::GameObject::Create("ClosedScreen");
        Game().SetRewardReferenceObject(gone);
        hs::Destroy(gone);
        Step(1);
        AdsManager::Instance->RewardRecieved();
        // An object that is there but is some other screen (the coin bar) takes nothing either.
        Variables::_rewardType = kind;
        // The object has to be registered again because the first dispatch cleared it.
        Game().SetRewardReferenceObject(hs::Runtime::Get().FindByPath("Canvas/CoinsBar"));
        AdsManager::Instance->RewardRecieved();
        const std::vector<hs::AnalyticsEvent> events = Events();
        // Two attempts give two failures: one for the destroyed screen and one for the wrong one.
        // Reading the events empties them, so the next kind starts from none.
        EXPECT_EQ(Texts(events, hs::AnalyticsCategory::Design),
                  (Strings{"Reward Failed " + EnumName(kind), "Reward Failed " + EnumName(kind)}));
        EXPECT_EQ(Game().GetRewardReferenceObject(), nullptr);
    }
    EXPECT_EQ(UserPrefs::totalCoins, coins);
    EXPECT_FALSE(UserPrefs::isCookingModeUnlocked);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);

    Variables::_rewardType = Object_Type::COINS;
    // This object exists but is no screen at all. The coins are paid all the same, and no failure
    // is logged.
    Game().SetRewardReferenceObject(hs::GameObject::Create("Stale"));
    AdsManager::Instance->RewardRecieved();
    EXPECT_TRUE(Texts(Events(), hs::AnalyticsCategory::Design).empty());
    EXPECT_EQ(UserPrefs::totalCoins, coins + 100);
}

// The utensils shop's video buys every entry at once; the HUD follows two seconds later.
TEST_F(AdsTest, UtensilsVideoBuysEveryEntryAndOpensTheHud) {
    // With no coins nothing could be bought the ordinary way, so whatever is bought below was paid
    // for by the video.
    UserPrefs::totalCoins = 0;
    Game().currentEpisode = 0;
    Variables::selectedLevel = 1;
    Menus().SwitchMenu("Shop");
    Step(1);
    ASSERT_EQ(MainMenus(), (Strings{"Shop"}));
    Drive({{"cmd", "ads"}, {"mediationRewarded", true}});
    Tap("Canvas/Shop/Panel/Video");
    ASSERT_EQ(Showing(), Ad("rewarded", "mediation"));
    Drive({{"cmd", "ad"}, {"action", "close"}});
    // Three seconds is longer than the delay before the HUD, so a purchase made by mistake would
    // have changed the menu by now.
    Step(3 * 60);
    EXPECT_EQ(MainMenus(), (Strings{"Shop"})) << "closed early: nothing bought";
    EXPECT_TRUE(IsShown("Canvas/Shop/Panel/Back"));

    // No new "ads" command is sent: the mediation service must have another video ready after the
    // one closed early.
    Tap("Canvas/Shop/Panel/Video");
    ASSERT_EQ(Showing(), Ad("rewarded", "mediation"));
    Drive({{"cmd", "ad"}, {"action", "reward"}});
    Step(1);
    EXPECT_FALSE(IsShown("Canvas/Shop/Panel/Back")) << "bought: the player cannot leave the shop";
    EXPECT_EQ(Texts(Events(), hs::AnalyticsCategory::Ad).back(),
              "RewardReceived RewardedVideo Both RewardReceived:UTENSILS");
    // The two seconds of the delay and one more frame for the menu to change.
    Step(2 * 60 + 1);
    EXPECT_EQ(MainMenus(), (Strings{"HUD"}));
    EXPECT_EQ(UserPrefs::totalCoins, 0) << "the video pays instead of coins";
}

// The looks shop's get-it button opens "Unlock" for the dress on show; the video unlocks exactly that dress
// and saves it, and the coins road takes the shop's price through the counter.
TEST_F(AdsTest, DressUnlocksByVideoOrCoinsThroughTheUnlockDialog) {
    // Dresses 0 to 2 are owned, so Dress4 and Dress5 are locked and offer the get-it button
    // instead of the select button.
    UserPrefs::womenDress = {true, true, true, false, false, false};
    UserPrefs::totalCoins = 500;
    UserPrefs::Save();
    Menus().SwitchMenu("Shop2");
    Step(1);
    Tap("Canvas/Shop2/Panel/Items/Dress4");
    EXPECT_TRUE(IsShown("Canvas/Shop2/GetIt"));
    EXPECT_FALSE(IsShown("Canvas/Shop2/Select"));
    Tap("Canvas/Shop2/GetIt");
    ASSERT_TRUE(IsShown("Canvas/Unlock"));
    // Opening the dialog from this shop sets the reward type. Level unlocks use the same dialog,
    // so the type is what tells the two apart when the video ends.
    EXPECT_EQ(Variables::_rewardType, Object_Type::WOMEN_DRESS);

    Drive({{"cmd", "ads"}, {"directRewarded", true}});
    Tap("Canvas/Unlock/Panel/WatchVideo");
    ASSERT_EQ(Showing(), Ad("rewarded", "direct"));
    Drive({{"cmd", "ad"}, {"action", "reward"}});
    Step(1);
    // The whole array is compared, so unlocking a neighbour such as number 3 would fail as well.
    EXPECT_EQ(UserPrefs::womenDress, (std::array<bool, 6>{true, true, true, false, true, false}));
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("womendress4 : True"), std::string::npos);
    EXPECT_TRUE(IsShown("Canvas/Shop2/Select"));
    EXPECT_FALSE(IsShown("Canvas/Unlock"));
    EXPECT_EQ(Texts(Events(), hs::AnalyticsCategory::Ad).back(),
              "RewardReceived RewardedVideo Both RewardReceived:WOMEN_DRESS");

    Tap("Canvas/Shop2/Panel/Items/Dress5");
    Tap("Canvas/Shop2/GetIt");
    // The price is taken from the game once the dialog is open, not written into the test. It must
    // be above zero, or the subtraction below would prove nothing.
    const int price = Variables::currentRequiredCoins;
    ASSERT_GT(price, 0);
    Tap("Canvas/Unlock/Panel/CoinsUnlock");
    EXPECT_EQ(UserPrefs::totalCoins, 500 - price);
    EXPECT_EQ(UserPrefs::womenDress, (std::array<bool, 6>{true, true, true, false, true, true}));
    EXPECT_FALSE(IsShown("Canvas/Unlock"));
}

TEST_F(AdsTest, InterstitialCanBeClosedOnlyAfterItsCountdown) {
    Drive({{"cmd", "ads"}, {"directInterstitial", true}});
    Ads::Current().ShowInterstitialAd();
    Step(1);
    EXPECT_FALSE(IsShown("AdScreen/Panel/Close"));
    // Unlike a rewarded video, an interstitial has no early way out, so during the countdown
    // neither button is there.
    EXPECT_FALSE(IsShown("AdScreen/Panel/Card/CloseEarly"));
    EXPECT_EQ(Texts(Events(), hs::AnalyticsCategory::Ad),
              (Strings{"Show Interstitial SimulatedDirect Interstitial"}));
    Step(3 * 60);
    // Tapping the button also shows that it can really be pressed after three seconds, not only
    // that the ad ends.
    Tap("AdScreen/Panel/Close");
    Step(1);
    EXPECT_TRUE(Showing().is_null());
    EXPECT_EQ(hs::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, BannerAskedForBeforeItLoadsShowsOnceLoadedAndHides) {
    Drive({{"cmd", "ads"}, {"directBanner", false}});
    // Nothing is loaded yet, so nothing shows, but the request is remembered: the banner comes up
    // later without a second call.
    Ads::Current().ShowBanner();
    EXPECT_TRUE(Showing().is_null());
    Drive({{"cmd", "ads"}, {"directBanner", true}});
    Step(1);
    EXPECT_EQ(Showing(), Ad("banner", "direct"));
    EXPECT_TRUE(IsShown("AdScreen/Banner"));
    EXPECT_TRUE(Ads::Current().IsBannerAvailable());
    // Hiding takes back the request too, so the loaded banner stays away on the next frame.
    Ads::Current().HideBanner();
    Step(1);
    EXPECT_TRUE(Showing().is_null());
    EXPECT_FALSE(IsShown("AdScreen/Banner"));
}

// The banner strip never lies over anything a player presses or reads on the screens that ask for it: the
// in-level HUD (whose coins, pause and instruction move down while it shows) and the level-complete popup
// with the coin bar, at the window shapes a desktop player uses.
TEST_F(AdsTest, BannerNeverCoversAControlAtAnyWindowShape) {
    Drive({{"cmd", "ads"}, {"directBanner", true}});
    Step(1);
    struct Screen {
        const char* name;
        std::vector<std::string> menus;  // main menu, then special menus
        std::vector<std::string> watched;  // shown things a banner must leave clear (besides every button)
    };
    const std::vector<Screen> screens = {
        {"HUD", {"HUD"}, {"Canvas/HUD/Coins", "Canvas/HUD/Instruction", "Canvas/HUD/PauseButton"}},
        {"level complete", {"LevelComplete", "CoinsBar"}, {"Canvas/CoinsBar/Panel"}},
        {"level failed", {"LevelFail", "CoinsBar"}, {"Canvas/CoinsBar/Panel"}},
        {"pause", {"Pause"}, {}},
    };
    auto area = [](hs::GameObject* o) { return hs::RectTransform::NodeOf(*o)->ScreenArea(); };
    // The comparisons are strict, so areas that only touch do not overlap: a banner ending at 90
    // and a button starting at 90 give 90 < 90, which is false.
    auto overlaps = [](const hs::UiArea& a, const hs::UiArea& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    hs::Runtime::Get().currentScene().buildIndex = 2;  // these screens show in a level's scene
    for (const Screen& s : screens) {
        Menus().SwitchMenu(s.menus[0]);
        // Starts at 1 because entry 0 is the main menu opened above; the special menus are laid
        // over it.
        for (size_t i = 1; i < s.menus.size(); ++i) Menus().SpecialMenus(s.menus[i]);
        Ads::Current().ShowBanner();
        Step(60);  // the coin bar slides clear
        ASSERT_TRUE(IsShown("AdScreen/Banner")) << s.name;
        // Wide, ultra-wide, 4:3 and upright shapes. The layout depends on the shape, so a control
        // that is clear at 1920x1080 may still meet the banner at 800x1000.
        for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(1920, 1200),
                               glm::vec2(1024, 768), glm::vec2(2560, 1080), glm::vec2(800, 1000)}) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(int(size.x)) + "x" +
                         std::to_string(int(size.y)));
            ui->SetScreenSizeOverride(size);
            // The areas are read without stepping a frame, so the tree has to be marked for a new
            // layout at each size.
            ui->MarkTreeDirty();
            const hs::UiArea banner = area(hs::Runtime::Get().FindByPath("AdScreen/Banner"));
            std::vector<hs::GameObject*> controls;
            // The list is built again for each size and holds what can be pressed now; the watched
            // paths add things that are only read, such as the coins.
            for (hs::Button* b : ui->PressableButtons()) controls.push_back(b->gameObject());
            for (const std::string& path : s.watched) controls.push_back(hs::Runtime::Get().FindByPath(path));
            // Without any controls the loop below would check nothing and pass.
            ASSERT_FALSE(controls.empty()) << "nothing to press here";
            for (hs::GameObject* c : controls) {
                // rfind with position 0 tests whether the path starts with "AdScreen". The ad
                // screen's own controls are left out, since they may lie on the banner.
                if (c->Path().rfind("AdScreen", 0) == 0) continue;
                EXPECT_FALSE(overlaps(banner, area(c))) << c->Path() << " lies under the banner";
            }
        }
        // The next screen starts from the usual size, and the special menu is closed so that it
        // does not stay over the next main menu.
        ui->SetScreenSizeOverride(glm::vec2(1920, 1080));
        Menus().CloseSpecialMenu();
    }
}

TEST_F(AdsTest, AdCommandsRefuseWhatTheyCannotDo) {
    // Four refusals: a reward with no ad on screen, an action that does not exist, text where a
    // true or false belongs, and a setting that does not exist.
    for (Json bad :
         {Json{{"cmd", "ad"}, {"action", "reward"}}, Json{{"cmd", "ad"}, {"action", "skip"}},
          Json{{"cmd", "ads"}, {"directRewarded", "yes"}}, Json{{"cmd", "ads"}, {"directVideo", true}}}) {
        // Goes to the driver directly, because Drive would report the expected refusal as a
        // failure.
        hs::DriverReply reply = driver.Execute(bad);
        EXPECT_FALSE(reply.ok) << bad.dump();
        EXPECT_FALSE(reply.error.empty());
    }
}

}  // namespace
