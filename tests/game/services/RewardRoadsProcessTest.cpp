// The reward roads a player walks after and during a level, in the program itself (headless, driver mode):
// the wheel in the level-complete popup and the paid skip of the in-level HUD, each through the simulated
// rewarded video, ending in what is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.hpp"

namespace {

using nlohmann::json;

const std::string kWheel = "Canvas/LevelComplete/RewardGames/Wheel";

struct Session {
    std::string dir;
    std::vector<json> replies;
};

// Runs the commands (one JSON object each) and returns the replies, one per command.
Session Play(const std::vector<json>& commands, const std::string& seed = "1") {
    Session s{hs::testing::TempDir("reward-roads"), {}};
    std::string input;
    for (const json& c : commands) input += c.dump() + "\n";
    const hs::testing::ChildRun run = hs::testing::RunHearthside(
        {"--headless", "--driver", "--seed", seed, "--data-dir", s.dir + "/data", "--settings",
         s.dir + "/settings.json"},
        input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    s.replies = hs::testing::ReplyLines(run.out);
    EXPECT_EQ(s.replies.size(), commands.size()) << run.out << run.err;
    s.replies.resize(commands.size());
    return s;
}

json Tap(const std::string& path) {
    return {{"cmd", "tap"}, {"path", path}};
}
json Query(const std::string& path) {
    return {{"cmd", "query"}, {"path", path}};
}
json Seconds(double s) {
    return {{"cmd", "step"}, {"seconds", s}};
}
const json kState = {{"cmd", "state"}};

std::string SavedFile(const Session& s) {
    std::ifstream in(s.dir + "/data/PlayerPrefs.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The seed makes the popup offer the reward wheel (PickRewardGame draws from the seeded generator).
TEST(RewardRoadsProcess, WheelAfterAnAutoplayedLevelIsStoppedDoubledAndCollectedOnceAndSaved) {
    const Session s = Play({
        Seconds(3),
        {{"cmd", "autoplay"}, {"episode", 0}, {"level", 1}, {"seconds", 240}},
        Seconds(1),
        {{"cmd", "ads"}},
        {{"cmd", "ad"}, {"action", "close"}},  // the level's interstitial
        Seconds(5),                            // the popup's own coin count settles
        kState,
        Tap(kWheel + "/Stop"),
        Query(kWheel + "/RewardText"),
        {{"cmd", "ads"}, {"directRewarded", true}},
        Tap(kWheel + "/Double"),
        {{"cmd", "ads"}},
        {{"cmd", "ad"}, {"action", "reward"}},
        {{"cmd", "step"}, {"frames", 2}},
        Query(kWheel + "/RewardText"),
        Tap(kWheel + "/Collect"),
        Seconds(1),
        Tap(kWheel + "/Collect"),
        Seconds(4),
        kState,
        {{"cmd", "buttons"}},
    });
    const std::vector<json>& r = s.replies;
    ASSERT_TRUE(r[1]["completed"].get<bool>()) << r[1].dump();
    EXPECT_EQ(r[3]["showing"], (json{{"kind", "interstitial"}, {"service", "direct"}}));
    const int before = r[6]["userPrefs"]["totalCoins"];
    ASSERT_TRUE(r[7]["ok"].get<bool>()) << "the popup offers the reward wheel: " << r[7].dump();

    // "15 X m = prize": the prize is read back from what the player sees.
    const std::string result = r[8]["text"];
    int multiplier = -1, prize = -1;
    ASSERT_EQ(std::sscanf(result.c_str(), "15 X %d = %d", &multiplier, &prize), 2) << result;
    EXPECT_EQ(prize, 15 * multiplier);
    EXPECT_GT(prize, 0);
    EXPECT_EQ(r[11]["showing"], (json{{"kind", "rewarded"}, {"service", "direct"}}));
    EXPECT_EQ(r[14]["text"], "REWARD DOUBLED = " + std::to_string(2 * prize));

    EXPECT_TRUE(r[15]["ok"].get<bool>());
    EXPECT_FALSE(r[17]["ok"].get<bool>()) << "collect pays once: the second press is refused";
    const int after = r[19]["userPrefs"]["totalCoins"];
    EXPECT_EQ(after, before + 2 * prize);
    EXPECT_NE(SavedFile(s).find("totalCoins : " + std::to_string(after) + " :"), std::string::npos)
        << SavedFile(s);
    // The popup moves on to its own buttons.
    std::vector<std::string> paths;
    for (const json& b : r[20]["buttons"]) paths.push_back(b["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/LevelComplete/Popup 2/Level End Popup/Home",
                                               "Canvas/LevelComplete/Popup 2/Level End Popup/Restart",
                                               "Canvas/LevelComplete/Popup 2/Level End Popup/Next"}));
}

// The skip button shows after the level's delay; its video, watched to the end, finishes the level; closed
// early, it leaves the level running.
TEST(RewardRoadsProcess, SkipLevelVideoFinishesTheLevelOnlyWhenWatchedToTheEnd) {
    const Session s = Play({
        Seconds(3),
        {{"cmd", "autoplay"}, {"episode", 0}, {"level", 2}, {"seconds", 4}},  // through the guide and shop
        Seconds(21),
        {{"cmd", "ads"}, {"directRewarded", true}, {"directInterstitial", false}},
        Tap("Canvas/HUD/SkipButton"),
        {{"cmd", "ad"}, {"action", "close"}},
        Seconds(1),
        kState,
        {{"cmd", "events"}},
        Seconds(3),
        Tap("Canvas/HUD/SkipButton"),
        {{"cmd", "ad"}, {"action", "reward"}},
        Seconds(3),
        kState,
        {{"cmd", "events"}},
    });
    const std::vector<json>& r = s.replies;
    ASSERT_TRUE(r[4]["ok"].get<bool>()) << "the skip button shows after its delay: " << r[4].dump();
    EXPECT_FALSE(r[7]["level"]["complete"].get<bool>()) << "an early close pays nothing";
    EXPECT_EQ(r[7]["menus"]["main"], json::array({"HUD"}));
    for (const json& e : r[8]["events"]) EXPECT_NE(e.value("status", ""), "Complete") << e.dump();

    ASSERT_TRUE(r[10]["ok"].get<bool>()) << r[10].dump();
    EXPECT_TRUE(r[13]["level"]["complete"].get<bool>());
    EXPECT_EQ(r[13]["menus"]["main"], json::array({"LevelComplete"}));
    std::vector<std::string> seen;
    for (const json& e : r[14]["events"]) {
        if (e["category"] == "ad" && e["action"] == "RewardReceived") seen.push_back(e["placement"]);
        if (e["category"] == "design") seen.push_back(e["id"]);
    }
    for (const char* expected : {"RewardReceived:SKIP_LEVEL", "Hearthside:LevelSkipped 2"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected << ": " << r[14].dump();
}

}  // namespace
