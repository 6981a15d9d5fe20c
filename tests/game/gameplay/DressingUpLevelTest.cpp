// The dressing-up level (mom mode, level 7) in the program itself, headless: the walking mother stops after
// the first door until the player has chosen her dress in the looks shop, walks on in it and ends the level
// at the front door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.hpp"

namespace {

using nlohmann::json;

// Runs the program once with the driver script as its input and returns the parsed reply lines.
// Each command gets one reply, so replies[n] answers the n-th command, counted from zero. A bad
// exit code is recorded with the program's error output but does not stop the test; the callers
// check the number of replies themselves before they index.
std::vector<json> PlayDriven(const char* tag, const std::string& input) {
    const std::string dir = hs::testing::TempDir(tag);
    // Saved data and settings both go into the tag's own folder, so the values of a new game that
    // the tests rely on, such as the 200 coins, do not depend on another test's save.
    const hs::testing::ChildRun run = hs::testing::RunHearthside(
        {"--headless", "--driver", "--data-dir", dir + "/data", "--settings", dir + "/settings.json"}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return hs::testing::ReplyLines(run.out);
}

TEST(DressingUpLevel, AutoplayChoosesADressAndTheMotherEndsTheLevelAtTheFrontDoor) {
    const auto replies = PlayDriven("dressing-autoplay",
                             "{\"cmd\": \"step\", \"seconds\": 3}\n"
                             "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 7, \"seconds\": 120}\n"
                             "{\"cmd\": \"state\"}\n"
                             "{\"cmd\": \"query\", \"path\": \"Level7/Mother\"}\n"
                             "{\"cmd\": \"quit\"}\n");
    // Has to stop the test here: with fewer replies the indexing below would read past the end of
    // the vector.
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[1]["completed"].get<bool>()) << "stuck " << replies[1]["activity"];
    EXPECT_EQ(replies[2]["menus"]["main"], json::array({"LevelComplete"}));
    // A new game has womenCloth 0, so 1 can only come from a dress chosen during the run.
    EXPECT_EQ(replies[2]["userPrefs"]["womenCloth"], 1) << "the dress the bot wore is saved";
    // Positions are [x, y, z]; only x and z are compared, so her height on the mat is left open.
    const json& at = replies[3]["position"];
    EXPECT_NEAR(at[0].get<double>(), 7.2, 0.05) << "she stands on the front door's mat";
    EXPECT_NEAR(at[2].get<double>(), -1.2, 0.05);
}

TEST(DressingUpLevel, TheMotherWaitsAtTheDressStopUntilAnUnlockedDressIsWorn) {
    // The trailing numbers in the script are zero-based reply indexes. A command added or removed
    // shifts every later index, and the count of 22 below with it.
    const auto replies = PlayDriven("dressing-stop",
                             "{\"cmd\": \"step\", \"seconds\": 3}\n"
                             // Loads the level and closes the guide; the mother sets off with the HUD.
                             "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 7, \"seconds\": 0.5}\n"
                             "{\"cmd\": \"step\", \"seconds\": 10}\n"
                             "{\"cmd\": \"state\"}\n"                                          // 3
                             "{\"cmd\": \"query\", \"path\": \"Level7/Mother\"}\n"             // 4
                             "{\"cmd\": \"input\", \"keys\": {\"Escape\": true}}\n"
                             "{\"cmd\": \"step\", \"seconds\": 0.1}\n"
                             "{\"cmd\": \"input\", \"keys\": {\"Escape\": false}}\n"
                             "{\"cmd\": \"step\", \"seconds\": 3}\n"
                             "{\"cmd\": \"query\", \"path\": \"Level7/Mother\"}\n"             // 9
                             "{\"cmd\": \"tap\", \"path\": \"Canvas/Shop2/Panel/Items/Dress4\"}\n"
                             "{\"cmd\": \"query\", \"path\": \"Canvas/Shop2/GetIt\"}\n"        // 11
                             "{\"cmd\": \"query\", \"path\": \"Canvas/Shop2/Select\"}\n"       // 12
                             "{\"cmd\": \"tap\", \"path\": \"Canvas/Shop2/GetIt\"}\n"
                             "{\"cmd\": \"state\"}\n"                                          // 14
                             "{\"cmd\": \"tap\", \"path\": \"Canvas/Unlock/Panel/CoinsUnlock\"}\n"
                             "{\"cmd\": \"state\"}\n"                                          // 16
                             "{\"cmd\": \"tap\", \"path\": \"Canvas/Shop2/Select\"}\n"
                             "{\"cmd\": \"state\"}\n"                                          // 18
                             "{\"cmd\": \"step\", \"seconds\": 1}\n"
                             "{\"cmd\": \"query\", \"path\": \"Level7/Mother\"}\n"             // 20
                             "{\"cmd\": \"quit\"}\n");
    ASSERT_EQ(replies.size(), 22u);
    const json& stop = replies[3];
    EXPECT_EQ(stop["menus"]["main"], json::array({"Shop2"})) << "leaving the first door opens the looks shop";
    EXPECT_EQ(stop["userPrefs"]["womenCloth"], 0);
    // Between replies 4 and 9 Escape is pressed for 0.1 s, released, and 3 s pass. The positions
    // must be identical, with no tolerance for drift.
    EXPECT_EQ(replies[9]["position"], replies[4]["position"]) << "she waits, and Escape does not send her on";
    EXPECT_LT(replies[4]["position"][2].get<double>(), -0.5) << "she stops past the door, in the living room";

    // Dress4 is still locked in a new game, so GetIt shows in place of Select.
    EXPECT_TRUE(replies[11]["active"].get<bool>()) << "a locked dress offers the unlock";
    EXPECT_FALSE(replies[12]["active"].get<bool>()) << "and cannot be worn";
    EXPECT_EQ(replies[14]["menus"]["sub"], json::array({"Unlock"}));
    EXPECT_EQ(replies[14]["variables"]["_rewardType"], "WOMEN_DRESS");

    const json& unlocked = replies[16]["userPrefs"];
    // The list is zero-based, so Dress4 is the fifth entry. The script makes a single purchase,
    // which means the first three were open from the start, while 3 and 5 stay locked.
    EXPECT_EQ(unlocked["womenDress"], json::array({true, true, true, false, true, false}));
    EXPECT_EQ(unlocked["totalCoins"], 0) << "the 200 coins of a new game pay the dress";
    EXPECT_EQ(unlocked["womenCloth"], 0) << "unlocking is not wearing";

    const json& worn = replies[18];
    // The choice is saved by Select, not by the purchase: it was still 0 in reply 16.
    EXPECT_EQ(worn["userPrefs"]["womenCloth"], 4);
    EXPECT_EQ(worn["menus"]["main"], json::array({"HUD"})) << "the level goes on with its HUD";
    // Reply 9 is where she waited; one second after the dress was put on, a changed position is
    // enough.
    EXPECT_NE(replies[20]["position"], replies[9]["position"]) << "she walks on";
}

}  // namespace
