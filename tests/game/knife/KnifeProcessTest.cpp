// The knife game as a player reaches it, in the program itself (headless, driver mode): from the main
// menu's entry into the play scene, the main game's pause popup over it stopping its time, and home again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.hpp"

namespace {

using nlohmann::json;

// Runs the real program as a child process, feeds it a script of JSON commands, one per line, and
// checks the replies. Play writes the whole script before it reads anything, so no reply can
// change a later command, and reply i answers command i. The fixed seed and a temporary directory
// for data and settings make each run a first launch with the same random start. Tap, Seconds and
// the two constants only build commands.
std::vector<json> Play(const std::vector<json>& commands) {
    const std::string dir = hs::testing::TempDir("knife-process");
    std::string input;
    for (const json& c : commands) input += c.dump() + "\n";
    const hs::testing::ChildRun run = hs::testing::RunHearthside(
        {"--headless", "--driver", "--seed", "3", "--data-dir", dir + "/data", "--settings", dir + "/settings.json"},
        input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> replies = hs::testing::ReplyLines(run.out);
    EXPECT_EQ(replies.size(), commands.size()) << run.out << run.err;
    // Fills up missing replies with null values, so that a run that stopped early is reported
    // above and the caller can still index every reply.
    replies.resize(commands.size());
    return replies;
}

json Tap(const std::string& path) {
    return {{"cmd", "tap"}, {"path", path}};
}
json Seconds(double s) {
    return {{"cmd", "step"}, {"seconds", s}};
}
const json kState = {{"cmd", "state"}};
const json kTarget = {{"cmd", "query"}, {"path", "Target"}};

TEST(KnifeProcess, MainMenuEntryLeadsInThePausePopupStopsItsTimeAndHomeLeadsBack) {
    // The number at the end of a row is the index of that row's last command, counted from 0.
    // Adding or removing a command shifts all later indices, in the checks below too.
    const std::vector<json> r = Play({
        Seconds(3), Tap("TitleCard/Skip"), Seconds(4),                         // the first launch's story
        Tap("Canvas/PrivacyPolicy/Panel/Accept"), Seconds(2),                 // 4
        Tap("Canvas/MainMenu/KnifeGame"), Seconds(3),                         // 6
        kState,                                                               // 7
        Tap("KnifeCanvas/PlayArea/GameOverUI/PlayBtn"), Seconds(1),           // 9
        Tap("KnifeCanvas/PlayArea/GameplayUI/PauseBtn"), {{"cmd", "step"}, {"frames", 2}},  // 11
        {{"cmd", "ads"}}, {{"cmd", "ad"}, {"action", "close"}},              // 13: the pause's interstitial
        {{"cmd", "step"}, {"frames", 2}}, kTarget, Seconds(2), kTarget, kState,  // 18
        Tap("Canvas/Pause/BG/Resume"), Seconds(1), kTarget, kState,           // 22
        Tap("KnifeCanvas/PlayArea/GameplayUI/PauseBtn"), {{"cmd", "step"}, {"frames", 2}},
        {{"cmd", "ad"}, {"action", "close"}}, {{"cmd", "step"}, {"frames", 2}},
        Tap("Canvas/Pause/BG/Home"), Seconds(3), kState,  // 29
    });
    EXPECT_EQ(r[7]["scene"]["name"], "Gameplay");
    EXPECT_EQ(r[7]["knife"]["gameState"], "Prepare") << "a first entry waits for the play button";

    EXPECT_EQ(r[12]["showing"]["kind"], "interstitial");
    EXPECT_EQ(r[18]["menus"]["main"], json::array({"Pause"}));
    EXPECT_EQ(r[16]["timeScale"], 0.0);
    // Replies 15 and 17 are the target's rotation before and after the 2 s step 16, which ran with
    // time scale 0.
    EXPECT_EQ(r[15]["rotation"], r[17]["rotation"]) << "the target stands still under the pause";
    EXPECT_EQ(r[18]["knife"]["gameState"], "Playing");

    // If the tap on Resume had failed, the comparisons after it would say nothing about resuming,
    // so the test stops here.
    ASSERT_TRUE(r[19]["ok"].get<bool>()) << r[19].dump();
    EXPECT_NE(r[21]["rotation"], r[17]["rotation"]) << "resumed, the target turns again";
    EXPECT_TRUE(r[22]["menus"]["main"].empty());

    // The second pause brings up an interstitial again, which the script closes before it taps
    // Home.
    ASSERT_TRUE(r[27]["ok"].get<bool>()) << r[27].dump();
    EXPECT_EQ(r[29]["scene"]["name"], "MainMenu");
    EXPECT_TRUE(r[29]["knife"].is_null());
}

}  // namespace
