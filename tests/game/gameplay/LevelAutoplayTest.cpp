// The levels of the house, played from the level road to the level-complete popup by the autoplay bot in the
// program itself, headless: every level of the mom mode that has content must be finishable by a player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameplay/ObjectTag.hpp"
#include "tests/support/ChildProcess.hpp"

namespace {

using nlohmann::json;

struct Played {
    json autoplay;
    json state;
    json player;
    json cash;            // the level's cash pick-up
    json thumb;           // the reward wheel's tutorial hint
    int savedCoins = -1;  // the coin total in the saved state file
};

// The coin total as the saved state file holds it ("totalCoins : N : ..."), or -1.
int SavedCoins(const std::string& dataDir) {
    std::ifstream in(dataDir + "/PlayerPrefs.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t at = all.find("totalCoins : ");
    return at == std::string::npos ? -1 : std::atoi(all.c_str() + at + 13);
}

// The program run headless on a fresh data folder with a script of driver lines; its reply lines.
std::vector<json> RunGame(const char* tag, const std::string& input, std::string* errors = nullptr) {
    const std::string dir = hs::testing::TempDir(tag);
    const auto run = hs::testing::RunHearthside(
        {"--headless", "--driver", "--data-dir", dir + "/data", "--settings", dir + "/settings.json"}, input);
    if (errors) *errors = run.out + run.err;
    return hs::testing::ReplyLines(run.out);
}

// One press of a key as a player makes it, then the game's state: five reply lines.
std::string PressKey(const std::string& key, double settle) {
    return "{\"cmd\": \"input\", \"keys\": {\"" + key +
           "\": true}}\n{\"cmd\": \"step\", \"seconds\": 0.1}\n" + "{\"cmd\": \"input\", \"keys\": {\"" +
           key + "\": false}}\n{\"cmd\": \"step\", \"seconds\": " + std::to_string(settle) +
           "}\n{\"cmd\": \"state\"}\n";
}

Played PlayLevel(int level, const std::string& extraArg = "", int episode = 0) {
    const std::string dir = hs::testing::TempDir("autoplay");
    std::vector<std::string> args{"--headless",  "--driver",   "--data-dir",
                                  dir + "/data", "--settings", dir + "/settings.json"};
    if (!extraArg.empty()) args.insert(args.end(), {"--seed", extraArg});
    const std::string input =
        "{\"cmd\": \"step\", \"seconds\": 3}\n"
        "{\"cmd\": \"autoplay\", \"episode\": " +
        std::to_string(episode) + ", \"level\": " + std::to_string(level) +
        ", \"seconds\": 240}\n"
        "{\"cmd\": \"query\", \"path\": \"Player\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1}\n"
        "{\"cmd\": \"state\"}\n"
        "{\"cmd\": \"query\", \"path\": \"Level" +
        std::to_string(level) +
        "/Cash\"}\n"
        "{\"cmd\": \"query\", \"path\": \"Canvas/LevelComplete/RewardGames/Wheel/TutorialThumb\"}\n"
        "{\"cmd\": \"quit\"}\n";
    const hs::testing::ChildRun run = hs::testing::RunHearthside(args, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> replies = hs::testing::ReplyLines(run.out);
    if (replies.size() < 7) {
        ADD_FAILURE() << "the game answered " << replies.size() << " lines: " << run.out << run.err;
        return {};
    }
    return {replies[1], replies[4], replies[2], replies[5], replies[6], SavedCoins(dir + "/data")};
}

TEST(LevelAutoplay, EveryHouseLevelOfTheMomModeIsPlayedToTheCompletePopup) {
    for (int level = 1; level <= 12; ++level) {
        if (level == 7) continue;  // the dressing-up level has its own test
        SCOPED_TRACE("level " + std::to_string(level));
        const Played played = PlayLevel(level);
        ASSERT_TRUE(played.autoplay.value("ok", false)) << played.autoplay.dump();
        EXPECT_TRUE(played.autoplay["completed"].get<bool>()) << "stuck " << played.autoplay["activity"];
        EXPECT_EQ(played.state["scene"]["name"], "House");
        EXPECT_TRUE(played.state["level"]["complete"].get<bool>());
        EXPECT_EQ(played.state["menus"]["main"], json::array({"LevelComplete"}));
        // Every level has cash lying about, picked up on the way and saved at once.
        EXPECT_FALSE(played.cash["active"].get<bool>()) << "the cash was left lying";
        EXPECT_EQ(played.savedCoins, played.state["userPrefs"]["totalCoins"].get<int>());
        // The popup records the finished level: the first one opens the second. Only the tutorial level's
        // reward wheel shows its hint.
        if (level == 1) {
            EXPECT_EQ(played.state["userPrefs"]["unlockedLevelsPerEp"][0], 1);
        }
        EXPECT_EQ(played.thumb["activeInHierarchy"].get<bool>(), level == 1);
    }
}

// The cooking mode's house levels are played at home until its own levels exist; they finish as well.
TEST(LevelAutoplay, TheCookingModesHouseLevelsArePlayedToTheCompletePopup) {
    for (int level : {2, 5, 8, 11}) {
        SCOPED_TRACE("cooking level " + std::to_string(level));
        const Played played = PlayLevel(level, "", 1);
        EXPECT_TRUE(played.autoplay.value("completed", false)) << played.autoplay.dump();
        EXPECT_EQ(played.state["menus"]["main"], json::array({"LevelComplete"}));
    }
}

// A level scene that has no levels yet says so and leads back, instead of loading for ever.
TEST(LevelAutoplay, ARestaurantLevelSaysItIsComingSoonAndTheBackKeyGoesToTheMainMenu) {
    std::string errors;
    const auto replies = RunGame("coming-soon",
                                 "{\"cmd\": \"step\", \"seconds\": 3}\n"
                                 "{\"cmd\": \"autoplay\", \"episode\": 1, \"level\": 1, \"seconds\": 3}\n"
                                 "{\"cmd\": \"state\"}\n" +
                                     PressKey("Escape", 3.0),
                                 &errors);
    ASSERT_EQ(replies.size(), 8u) << errors;
    EXPECT_FALSE(replies[1]["completed"].get<bool>());
    EXPECT_EQ(replies[2]["scene"]["name"], "Restaurant");
    EXPECT_EQ(replies[2]["menus"]["sub"], json::array({"ComingSoon"}));
    EXPECT_EQ(replies[2]["menus"]["main"], json::array()) << "still under Loading";
    EXPECT_EQ(replies[7]["scene"]["name"], "MainMenu");
    EXPECT_EQ(replies[7]["userPrefs"]["unlockedLevelsPerEp"], replies[2]["userPrefs"]["unlockedLevelsPerEp"]);
}

TEST(LevelAutoplay, ASeededRunPlaysTheSameLevelTheSameWay) {
    const Played first = PlayLevel(2, "7");
    const Played second = PlayLevel(2, "7");
    EXPECT_EQ(first.autoplay["seconds"], second.autoplay["seconds"]);
    EXPECT_EQ(first.player["position"], second.player["position"]);
    EXPECT_EQ(first.player["rotation"], second.player["rotation"]);
}

TEST(LevelAutoplay, BadRequestsAreRefusedWithAReason) {
    const std::string input =
        "{\"cmd\": \"autoplay\", \"episode\": 3, \"level\": 1, \"seconds\": 10}\n"
        "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 13, \"seconds\": 10}\n"
        "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 1, \"seconds\": -1}\n"
        "{\"cmd\": \"state\"}\n";
    std::string errors;
    const auto replies = RunGame("autoplay-bad", input, &errors);
    ASSERT_EQ(replies.size(), 4u) << errors;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(replies[i]["ok"].get<bool>()) << replies[i].dump();
        EXPECT_FALSE(replies[i].value("error", "").empty());
    }
    EXPECT_TRUE(replies[3]["level"].is_null()) << "a refused autoplay starts no level";
}

// The back key in a level does what the HUD's pause button does, and on the pause popup it resumes.
TEST(LevelAutoplay, EscapeInALevelPausesTheGameAndEscapeAgainResumesIt) {
    std::string errors;
    const auto replies =
        RunGame("level-escape",
                "{\"cmd\": \"step\", \"seconds\": 3}\n"
                "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 1, \"seconds\": 2}\n" +
                    PressKey("Escape", 0.1) + PressKey("Escape", 0.1) + "{\"cmd\": \"quit\"}\n",
                &errors);
    ASSERT_EQ(replies.size(), 13u) << errors;
    const json& paused = replies[6];
    EXPECT_EQ(paused["menus"]["main"], json::array({"HUD", "Pause"}));
    EXPECT_EQ(replies[5]["timeScale"], 0.0) << "game time runs on behind the pause popup";
    const json& resumed = replies[11];
    EXPECT_EQ(resumed["menus"]["main"], json::array({"HUD"}));
    EXPECT_EQ(replies[10]["timeScale"], 1.0);
    EXPECT_EQ(resumed["level"]["taskIndex"], paused["level"]["taskIndex"]);
}

// The keyboard alone plays a level: W walks to the door, E presses the action button the HUD offers, P
// pauses and P again resumes.
TEST(LevelAutoplay, TheActionAndPauseKeysPressTheHudsButtons) {
    const std::string input =
        "{\"cmd\": \"step\", \"seconds\": 3}\n"
        "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 2, \"seconds\": 3.4}\n"
        "{\"cmd\": \"input\", \"joystick\": null, \"keys\": {\"w\": true}}\n"
        "{\"cmd\": \"step\", \"seconds\": 1.0}\n"
        "{\"cmd\": \"input\", \"keys\": {\"w\": false}}\n"
        "{\"cmd\": \"step\", \"seconds\": 0.1}\n"
        "{\"cmd\": \"query\", \"path\": \"Canvas/HUD/ActionButton\"}\n" +
        PressKey("e", 0.3) + PressKey("p", 0.3) + PressKey("p", 0.3) + "{\"cmd\": \"quit\"}\n";
    std::string errors;
    const auto replies = RunGame("level-keys", input, &errors);
    ASSERT_EQ(replies.size(), 23u) << errors;
    ASSERT_TRUE(replies[6]["activeInHierarchy"].get<bool>())
        << "the door is not offered: the walk went astray";
    EXPECT_EQ(replies[11]["level"]["taskIndex"], 1) << "E did not open the door";
    EXPECT_EQ(replies[16]["menus"]["main"], json::array({"HUD", "Pause"}));
    EXPECT_EQ(replies[21]["menus"]["main"], json::array({"HUD"}));
}

// A room door swings away from the player on either side of it (the room and hall volumes tell the side),
// and while it stands open its leaf does not block her: from the bedroom it opens into the hall, she walks
// out, and from the hall, after it has shut by itself, it opens into the bedroom.
TEST(LevelAutoplay, ARoomDoorSwingsAwayFromThePlayerOnEitherSide) {
    const std::string walk =
        "{\"cmd\": \"face\", \"path\": \"House/BedroomDoor/Hinge/Leaf\"}\n"
        "{\"cmd\": \"input\", \"joystick\": [0, 1]}\n"
        "{\"cmd\": \"step\", \"seconds\": 1.4}\n"
        "{\"cmd\": \"input\", \"joystick\": [0, 0]}\n";
    const std::string open =
        "{\"cmd\": \"face\", \"path\": \"House/BedroomDoor/Hinge/Leaf\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 0.2}\n"
        "{\"cmd\": \"tap\", \"path\": \"Canvas/HUD/ActionButton\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1.5}\n"
        "{\"cmd\": \"query\", \"path\": \"House/BedroomDoor/Hinge\"}\n";
    const std::string input =
        "{\"cmd\": \"step\", \"seconds\": 3}\n"
        "{\"cmd\": \"autoplay\", \"episode\": 0, \"level\": 10, \"seconds\": 0.05}\n"
        "{\"cmd\": \"step\", \"seconds\": 1.5}\n"
        "{\"cmd\": \"tap\", \"path\": \"Canvas/GuideMenu/Panel/Skip\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 0.5}\n" +
        walk + open + "{\"cmd\": \"input\", \"joystick\": [0, 1]}\n{\"cmd\": \"step\", \"seconds\": 1.5}\n" +
        "{\"cmd\": \"input\", \"joystick\": [0, 0]}\n{\"cmd\": \"query\", \"path\": \"Player\"}\n" +
        "{\"cmd\": \"step\", \"seconds\": " + std::to_string(ObjectTag::kDoorCloseDelay) + "}\n" + open +
        "{\"cmd\": \"quit\"}\n";
    std::string errors;
    const auto replies = RunGame("room-door", input, &errors);
    ASSERT_EQ(replies.size(), 25u) << errors;
    EXPECT_EQ(replies[13]["animator"]["state"], "OpenInside") << "from the bedroom: into the hall";
    EXPECT_GT(replies[17]["position"][0].get<float>(), 2.0f) << "she did not get out past the open door";
    EXPECT_EQ(replies[23]["animator"]["state"], "OpenOutside") << "from the hall: into the bedroom";
}

}  // namespace
