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

// The popup offers the reward wheel or the mini wheel, as PickRewardGame draws from the seeded generator;
// each press goes to both, and the one on offer takes it (the other, hidden, refuses). Two seeds, so that
// as the draws fall today both games are walked.
TEST(RewardRoadsProcess, RewardGameAfterAnAutoplayedLevelIsStoppedDoubledAndCollectedOnceAndSaved) {
    const std::string kGames = "Canvas/LevelComplete/RewardGames/";
    auto both = [&](const std::string& child) {
        return std::vector<json>{Tap(kGames + "Wheel/" + child), Tap(kGames + "Mini/" + child)};
    };
    for (const char* seed : {"1", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        std::vector<json> commands = {
            Seconds(3),
            {{"cmd", "autoplay"}, {"episode", 0}, {"level", 1}, {"seconds", 240}},
            Seconds(1),
            {{"cmd", "ads"}},
            {{"cmd", "ad"}, {"action", "close"}},  // the level's interstitial
            Seconds(5),                            // the popup's own coin count settles
            kState,                                // 6
        };
        auto add = [&](std::vector<json> more) { commands.insert(commands.end(), more.begin(), more.end()); };
        add(both("Stop"));                                                          // 7, 8
        add({Query(kGames + "Wheel/RewardText"), Query(kGames + "Mini/RewardText")});  // 9, 10
        add({{{"cmd", "ads"}, {"directRewarded", true}}});                          // 11
        add(both("Double"));                                                        // 12, 13
        add({{{"cmd", "ads"}}, {{"cmd", "ad"}, {"action", "reward"}}, {{"cmd", "step"}, {"frames", 2}}});  // 14-16
        add({Query(kGames + "Wheel/RewardText"), Query(kGames + "Mini/RewardText")});  // 17, 18
        add(both("Collect"));                                                       // 19, 20
        add({Seconds(1)});                                                          // 21
        add(both("Collect"));                                                       // 22, 23
        add({Seconds(4), kState, {{"cmd", "buttons"}}});                            // 24-26
        const Session s = Play(commands, seed);
        const std::vector<json>& r = s.replies;
        ASSERT_TRUE(r[1]["completed"].get<bool>()) << r[1].dump();
        EXPECT_EQ(r[3]["showing"], (json{{"kind", "interstitial"}, {"service", "direct"}}));
        const int before = r[6]["userPrefs"]["totalCoins"];
        const bool isWheel = r[7]["ok"].get<bool>();
        ASSERT_NE(isWheel, r[8]["ok"].get<bool>()) << "exactly one reward game is on offer";
        const int on = isWheel ? 0 : 1;  // offset of the offered game's reply in each pair

        // "15 X m = prize": the prize is read back from what the player sees.
        const std::string result = r[9 + on]["text"];
        int multiplier = -1, prize = -1;
        ASSERT_EQ(std::sscanf(result.c_str(), "15 X %d = %d", &multiplier, &prize), 2) << result;
        EXPECT_EQ(prize, 15 * multiplier);
        ASSERT_GT(prize, 0);
        EXPECT_TRUE(r[12 + on]["ok"].get<bool>());
        EXPECT_EQ(r[14]["showing"], (json{{"kind", "rewarded"}, {"service", "direct"}}));
        EXPECT_EQ(r[17 + on]["text"], "REWARD DOUBLED = " + std::to_string(2 * prize));

        EXPECT_TRUE(r[19 + on]["ok"].get<bool>());
        EXPECT_FALSE(r[22 + on]["ok"].get<bool>()) << "collect pays once: the second press is refused";
        const int after = r[25]["userPrefs"]["totalCoins"];
        EXPECT_EQ(after, before + 2 * prize);
        EXPECT_NE(SavedFile(s).find("totalCoins : " + std::to_string(after) + " :"), std::string::npos)
            << SavedFile(s);
        // The popup moves on to its own buttons.
        std::vector<std::string> paths;
        for (const json& b : r[26]["buttons"]) paths.push_back(b["path"]);
        EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/LevelComplete/Popup 2/Level End Popup/Home",
                                                   "Canvas/LevelComplete/Popup 2/Level End Popup/Restart",
                                                   "Canvas/LevelComplete/Popup 2/Level End Popup/Next"}));
    }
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
