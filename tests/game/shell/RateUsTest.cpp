/*
 * Checks the rate-us dialog: which of its two panels shows, that its controls can be pressed, and
 * what it sends and saves. Open writes the two saved flags, boots the game from them and shows the
 * dialog, after which tests tap controls or call the dialog directly. The feedback goes out as
 * analytics error events, which Feedback drains, so each call returns only what came since the one
 * before. Saving is seen through a coin count that is changed in memory and looked for in the
 * file.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/RateUs.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kDialog = "Canvas/RateUS";
constexpr const char* kRating = "Canvas/RateUS/StarRatingAndFeedback";
constexpr const char* kSuggestions = "Canvas/RateUS/SuggestedSuggestions";

// A later launch with the given rate-us flags saved, booted from the real content; Open shows the dialog.
class RateUsDialog : public shell_testing::BootedGameWithUi {
  protected:
    void Open(bool isUserSuggestion, bool isRatesUS) {
        UserPrefs::isUserSuggestion = isUserSuggestion;
        UserPrefs::isRatesUS = isRatesUS;
        // The flags are set in memory and written out before Boot, which loads them from the file
        // again.
        shell_testing::WriteLaterLaunchFile(folder);
        Boot();
        Step();
        Menus().SubMenu("RateUS");
        Feedback();  // nothing sent yet
    }
    RateUs& Dialog() const { return *hs::Runtime::Get().FindByPath(kDialog)->GetComponent<RateUs>(); }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    bool IsActive(const std::string& path) const { return Object(path)->activeSelf(); }
    void Tap(const std::string& path) {
        hs::GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        auto* target = o->GetComponent<hs::Selectable>();
        ASSERT_NE(target, nullptr) << path;
        hs::UiSystem::TapResult r = ui->Tap(*target);
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    // The feedback sent since the last call: error events, each of severity Info.
    Strings Feedback() {
        Strings messages;
        for (const hs::AnalyticsEvent& e : hs::Platform::Get().analytics().Drain()) {
            if (e.category != hs::AnalyticsCategory::Error) continue;
            // A message of another severity fails the check but is still collected, so the
            // caller's comparison shows it too.
            EXPECT_EQ(e.severity, "Info") << e.message;
            messages.push_back(e.message);
        }
        return messages;
    }
    // Marks the saved state in memory only, so the file tells whether a save happened since.
    static void MarkUnsaved() { UserPrefs::totalCoins = 777; }
    bool SavedSinceMark() const {
        // The space after the number keeps a longer number that starts with 777 from matching.
        return shell_testing::ReadFile(UserPrefs::FilePath()).find("totalCoins : 777 ") != std::string::npos;
    }
    Strings SubMenus() const { return ShellStateMenus()["sub"].get<Strings>(); }
};

// A flag that is set means that panel has been answered, so the other one shows: true/false always
// gives the rating panel and false/true the suggestions. When both flags are equal the choice is
// open, and each panel has to turn up at least once.
TEST_F(RateUsDialog, EachShowingPicksOnePanelByTheSavedFlags) {
    struct Case {
        bool isUserSuggestion, isRatesUS;
        bool mayRate, maySuggest;
    };
    const Case cases[] = {{true, false, true, false},
                          {false, true, false, true},
                          {true, true, true, true},
                          {false, false, true, true}};
    Open(true, true);
    for (const Case& c : cases) {
        UserPrefs::isUserSuggestion = c.isUserSuggestion;
        UserPrefs::isRatesUS = c.isRatesUS;
        int ratings = 0, suggestions = 0;
        // A single showing cannot prove that both panels are possible. A hundred make it
        // practically certain that each appears when the pick is even, and they also catch a panel
        // that must not show.
        for (int i = 0; i < 100; ++i) {
            // The panel is picked when the dialog is shown, so it has to be closed and opened
            // again for a new pick.
            Menus().CloseSubMenu();
            Menus().SubMenu("RateUS");
            ASSERT_NE(IsActive(kRating), IsActive(kSuggestions)) << "exactly one panel shows";
            ++(IsActive(kRating) ? ratings : suggestions);
        }
        const std::string what = std::to_string(c.isUserSuggestion) + "/" + std::to_string(c.isRatesUS);
        EXPECT_EQ(ratings > 0, c.mayRate) << what;
        EXPECT_EQ(suggestions > 0, c.maySuggest) << what;
    }
}

TEST_F(RateUsDialog, EveryControlOfEitherPanelCanBePressedOnSmallAndLargeScreens) {
    Open(true, true);
    // Exactly one flag is set in each round, which makes the panel certain. With equal flags the
    // check that the expected panel is active could fail by chance.
    for (auto [isUserSuggestion, panel, count] :
         {std::tuple{true, kRating, 9u}, std::tuple{false, kSuggestions, 6u}}) {
        UserPrefs::isUserSuggestion = isUserSuggestion;
        UserPrefs::isRatesUS = !isUserSuggestion;
        Menus().CloseSubMenu();
        Menus().SubMenu("RateUS");
        ASSERT_TRUE(IsActive(panel));
        std::vector<hs::Selectable*> controls = Object(panel)->GetComponentsInChildren<hs::Selectable>();
        // The count guards the check that follows: a control that went missing from the panel
        // would otherwise go untested without a failure.
        EXPECT_EQ(controls.size(), count) << panel;
        shell_testing::ExpectPressableOnEveryScreen(*ui, controls);
    }
}

TEST_F(RateUsDialog, StarButtonsFillTheStarsUpToThePressedOne) {
    Open(true, false);
    ASSERT_TRUE(IsActive(kRating));
    const std::string stars = std::string(kRating) + "/Stars/Star ";
    Tap(stars + "5");
    EXPECT_EQ(Dialog().stars, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(IsActive(stars + std::to_string(i) + "/Filled")) << i;
    // Going from five stars down to two shows that the earlier fill is cleared: stars 1 and 2 stay
    // filled, 3 to 5 must be emptied.
    Tap(stars + "2");
    EXPECT_EQ(Dialog().stars, 2);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(IsActive(stars + std::to_string(i) + "/Filled"), i <= 2) << i;
}

TEST_F(RateUsDialog, SubmitFeedbackSendsStarsThenTextAndSavesOnlyWhenSomethingWasGiven) {
    struct Case {
        int stars;
        const char* text;
        Strings sent;
    };
    // Zero stars stand for no rating, so 0 with "Too hard" sends the text alone. When both are
    // given the stars go first, as in "Rating Stars:3" followed by "User Feedback:Lovely".
    const Case cases[] = {{0, "", {}},
                          {0, "Too hard", {"User Feedback:Too hard"}},
                          {4, "", {"Rating Stars:4"}},
                          {3, "Lovely", {"Rating Stars:3", "User Feedback:Lovely"}}};
    Open(true, false);
    for (const Case& c : cases) {
        UserPrefs::isRatesUS = false;
        // Must come before the submit: the 777 reaches the file only if the submit itself saves.
        MarkUnsaved();
        Dialog().OnStarsButtonPress(c.stars);
        Dialog().userFeedback = c.text;
        Dialog().SubmitFeedback();
        EXPECT_EQ(Feedback(), c.sent) << c.stars << " '" << c.text << "'";
        EXPECT_EQ(UserPrefs::isRatesUS, !c.sent.empty()) << c.stars << " '" << c.text << "'";
        EXPECT_EQ(SavedSinceMark(), !c.sent.empty()) << c.stars << " '" << c.text << "'";
        // Writes the coin count back as 0, so a 777 saved by this case cannot be taken for a save
        // in the next one.
        UserPrefs::totalCoins = 0;
        UserPrefs::Save();
    }
}

TEST_F(RateUsDialog, ThreeStarsAndATypedTextAreSentInOrderAndTheDialogCloses) {
    Open(true, false);
    Tap(std::string(kRating) + "/Stars/Star 3");
    Tap(std::string(kRating) + "/Feedback");
    auto* field = Object(std::string(kRating) + "/Feedback")->GetComponent<hs::InputField>();
    // The tap on the field has to give it the focus before text is appended, as a player would
    // type it.
    ASSERT_TRUE(field->isFocused());
    field->AppendText("Lovely game");
    // Pressing Send ends the edit first, which hands the text to the dialog.
    Tap(std::string(kRating) + "/Submit");
    EXPECT_EQ(Dialog().userFeedback, "Lovely game");
    EXPECT_EQ(Feedback(), (Strings{"Rating Stars:3", "User Feedback:Lovely game"}));
    EXPECT_TRUE(UserPrefs::isRatesUS);
    // The flag is looked for in the file as well as in memory, since a later launch knows only
    // what was saved.
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isRatesUS : True"), std::string::npos);
    EXPECT_TRUE(SubMenus().empty());
}

TEST_F(RateUsDialog, SuggestionsSendEachTickedLabelInOrderAndSaveEvenWhenNoneIsTicked) {
    Open(false, true);
    ASSERT_TRUE(IsActive(kSuggestions));
    MarkUnsaved();
    // With nothing ticked there is no message and the flag stays false, yet the file is still
    // written. This differs from the rating panel, which saves only when it sent something.
    Dialog().SubmitUserSuggestion();
    EXPECT_TRUE(Feedback().empty());
    EXPECT_TRUE(SavedSinceMark());
    EXPECT_FALSE(UserPrefs::isUserSuggestion);

    // Ticked 3 before 1 on purpose: sending in panel order and sending in tick order would give
    // different lists.
    Tap(std::string(kSuggestions) + "/Suggestion 3");
    Tap(std::string(kSuggestions) + "/Suggestion 1");
    Tap(std::string(kSuggestions) + "/Submit");
    EXPECT_EQ(Feedback(), (Strings{"More levels", "Easier tasks"}));
    EXPECT_TRUE(UserPrefs::isUserSuggestion);
    EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find("isUserSuggestion : True"),
              std::string::npos);
    EXPECT_TRUE(SubMenus().empty());
}

}  // namespace
