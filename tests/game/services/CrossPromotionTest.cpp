/*
 * Runs the cross-promotion manager, its panels and the gate in front of them against a local HTTPS
 * server instead of the real one. SetUp starts the platform and points its settings at that
 * server. Each test then serves a list through Serve, loads the fixture, and steps frames with
 * RunUntil until a named analytics event arrives. That order matters, because the list has to be
 * in place before the fixture's manager asks for it. The events collected in `seen` and the store
 * pages recorded in `links` are what the checks read, next to the panels themselves.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "engine/render/PngEncoder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CPEnable.hpp"
#include "game/services/CPManager.hpp"
#include "game/services/CrossPromotion.hpp"
#include "game/shell/Variables.hpp"
#include "tests/engine/platform/TlsTestServer.hpp"
#include "tests/game/economy/EconomyTestSupport.hpp"

namespace {

using Answer = hs::testing::TlsTestServer::Answer;
using Strings = std::vector<std::string>;

// A 2 x 1 picture, red then blue, as PNG.
std::string Png() {
    // Four bytes per pixel (red, green, blue, alpha), so 2 x 1 pixels need exactly these eight.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    return *hs::PngEncoder::Encode(rgba, 2, 1);
}

// The promotion manager and two panels over a local HTTPS server that plays the maker's.
class CrossPromotionTest : public economy_testing::EconomySceneTest {
  protected:
    // The base class comes first because the data folder is used right after it, and the server
    // must exist before the settings can take its CA file and address. The fixture is left to each
    // test, so that a test can still change what the server answers.
    void SetUp() override {
        EconomySceneTest::SetUp();
        hs::Platform::Start(hs::Paths::Resolve({dataFolder, dataFolder + "/no-settings.json"}));
        hs::Platform::Get().analytics().Initialize();
        server = std::make_unique<hs::testing::TlsTestServer>(dataFolder);
        hs::Settings& settings = hs::Platform::Get().settings();
        settings.Set(hs::Settings::kCpCaFile, server->caFile());
        settings.Set(hs::Settings::kCrossPromotionUrl, server->Url("/cp.json"));
        // This is the game's own id, which the random-slot test expects never to see promoted.
        settings.Set(hs::Settings::kPackageId, std::string("org.example.hearthside"));
        for (const char* name : {"large0", "small0", "large1", "small1", "large2", "small2"})
            server->Set(std::string("/") + name + ".png", {Answer::Kind::Body, 200, Png(), ""});
        links.clear();
        // Takes the place of the real launcher: it keeps the last argument, which holds the
        // address to open, and reports success, so a test can check a click without a browser
        // starting.
        hs::Platform::Get().links().SetLauncherForTesting([this](const std::vector<std::string>& argv) {
            links.push_back(argv.back());
            return hs::LinkResult{true, ""};
        });
    }
    // Builds three entries, org.example.sister0 to org.example.sister2. The index text goes in
    // verbatim, so a caller can also pass a malformed one such as "[2]". SMALL0 or LARGE2 stand
    // where links belong until Serve fills them in.
    static std::string List(const std::string& index) {
        std::string cp = "[";
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            cp += std::string(i ? "," : "") + R"({"gameName": "Sister Game )" + n +
                  R"(", "smallCpLink": "SMALL)" + n + R"(", "largeCpLink": "LARGE)" + n +
                  R"(", "bundleID": "org.example.sister)" + n + R"("})";
        }
        return R"({"cp": )" + cp + R"(], "CPIndex": )" + index + "}";
    }
    // Turns each placeholder into a server address, for example LARGE2 into the address of
    // /large2.png, and publishes the result as /cp.json. A body without placeholders goes out
    // unchanged.
    void Serve(std::string body) {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            for (const char* size : {"SMALL", "LARGE"}) {
                const std::string key = std::string(size) + n;
                const std::string path =
                    std::string(size == std::string("SMALL") ? "/small" : "/large") + n + ".png";
                // The search starts again from the front after each replacement. It comes to an
                // end because the paths put in are lower case and so do not bring the key back.
                for (size_t at = body.find(key); at != std::string::npos; at = body.find(key))
                    body.replace(at, key.size(), server->Url(path));
            }
        }
        server->Set("/cp.json", {Answer::Kind::Body, 200, body, ""});
    }
    // Runs frames until the design event `id` was sent (or a bound of frames passes); the events seen.
    Strings RunUntil(const std::string& id) {
        for (int f = 0; f < 200000; ++f) {
            Step(1);
            for (const hs::AnalyticsEvent& e : hs::Platform::Get().analytics().Drain()) {
                // Drain empties the queue, so events of other categories are dropped here for
                // good.
                if (e.category == hs::AnalyticsCategory::Design) seen.push_back(e.id);
            }
            // `seen` keeps growing over the whole test, so an event that came during an earlier
            // call ends this one after a single frame. A test that waits for the same event twice
            // must clear `seen` in between.
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) return seen;
            // The download advances in real time while frames run much faster, so after the first
            // 300 the loop gives other threads a chance to work.
            if (f > 300) std::this_thread::yield();
        }
        // Marks the test as failed but lets it go on, so the caller's own checks still run and
        // show more.
        ADD_FAILURE() << "no event " << id;
        return seen;
    }
    CPManager& Manager() { return *Get<CPManager>("CP"); }
    CrossPromotion& Large() { return *Get<CrossPromotion>("Canvas/Large"); }
    // Switching off first makes the second call a real activation even when the object is already
    // showing, so the code that runs on enabling runs again.
    void Reshow(const std::string& path) {
        Object(path)->SetActive(false);
        Object(path)->SetActive(true);
    }

    std::unique_ptr<hs::testing::TlsTestServer> server;
    Strings seen;
    Strings links;
};

// The second number of CPIndex decides what the large panel shows: -2 switches it off, -1 picks at
// random, and 0 or more is a position in the list.
TEST_F(CrossPromotionTest, DisabledSlotLeavesEveryPanelEmptyAndTheGateHidesIt) {
    Serve(List("[0, -2]"));
    LoadFixture("CrossPromotion.json");
    RunUntil("CP : DeserializeJsonSucess");
    Step(2);
    // The panel showed a built-in entry while the list was on its way.
    EXPECT_EQ(seen, (Strings{"CP : Shown", "CP : LargeCPShown", "CP : Start",
                             "CP : FileSuccessfullyDownloaded", "CP : DeserializeJsonSucess"}));
    EXPECT_TRUE(Manager().IsDisableCP());
    // Throws away what was sent so far, so the next check sees just the events of the reshow.
    hs::Platform::Get().analytics().Drain();
    Reshow("Canvas/Large");
    EXPECT_TRUE(hs::Platform::Get().analytics().Drain().empty()) << "a disabled panel shows nothing";
    Reshow("Canvas/Gate");
    EXPECT_FALSE(Object("Canvas/Large")->activeSelf());
}

TEST_F(CrossPromotionTest, RandomSlotAlwaysShowsABuiltInGameOtherThanThisOne) {
    Serve(List("[0, -1]"));
    LoadFixture("CrossPromotion.json");
    RunUntil("CP : ShowRandomCrossPromotion");
    // The pick is random, so one pass could miss this game's own id by luck; twenty make that
    // unlikely.
    for (int i = 0; i < 20; ++i) {
        Reshow("Canvas/Large");
        EXPECT_NE(Large().currentBundleID, "org.example.hearthside");
        EXPECT_FALSE(Large().currentBundleID.empty());
    }
    EXPECT_FALSE(Manager().IsLargeCPLoaded());
}

TEST_F(CrossPromotionTest, ChosenEntryShowsItsDownloadedBannerAndOpensItsStorePage) {
    // Index 2 counts from zero and picks the last of the three entries, org.example.sister2.
    Serve(List("[3, 2]"));
    LoadFixture("CrossPromotion.json");
    EXPECT_NE(Large().currentBundleID, "") << "before the download a built-in entry shows";
    // The two banners may finish in either order; since `seen` accumulates, waiting for one after
    // the other works both ways. The event names must match letter for letter.
    RunUntil("CP : SmallCPDownloadFSuccess");
    RunUntil("CP : LargeCPDownloadSuccess");
    // The panel was filled with a built-in entry when the scene loaded, so it has to be shown
    // again to take up the downloaded one.
    Reshow("Canvas/Large");
    EXPECT_EQ(Large().currentBundleID, "org.example.sister2");
    EXPECT_EQ(Get<hs::Text>("Canvas/Large/Name")->text, "SISTER GAME 2");
    EXPECT_EQ(Get<hs::Image>("Canvas/Large")->sprite, Manager().GetLargeCP());
    Large().OnCPClick();
    EXPECT_FALSE(Object("Canvas/Large")->activeSelf());
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find("id=org.example.sister2"), std::string::npos) << links[0];
    RunUntil("CP : LargeCPClicked : org.example.sister2");
}

TEST_F(CrossPromotionTest, AFileThatIsNotTheRecordTakesTheBuiltInRoad) {
    // The cut at 60 characters falls right after SMALL0, before its closing quote, so the JSON is
    // broken inside the first entry. Index 7 lies beyond the three entries. The last case needs
    // the delimiter j because its text contains a parenthesis followed by a quote, which would end
    // a plain raw string.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", List("[0, 2]").substr(0, 60)},
        {"wrong types",
         R"({"cp": [{"gameName": 3, "smallCpLink": "", "largeCpLink": "", "bundleID": "a.b"}], "CPIndex": [0, 0]})"},
        {"short CPIndex", List("[2]")},
        {"index beyond cp", List("[0, 7]")},
        {"bundle id with a path",
         R"({"cp": [{"gameName": "X", "smallCpLink": "", "largeCpLink": "", "bundleID": "../../etc"}], "CPIndex": [0, 0]})"},
        {"bundle id with a scheme",
         R"j({"cp": [{"gameName": "X", "smallCpLink": "", "largeCpLink": "", "bundleID": "javascript:alert(1)"}], "CPIndex": [0, 0]})j"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        // Without this, the failure event of the previous case would satisfy RunUntil before the
        // new file was read.
        seen.clear();
        Serve(body);
        LoadFixture("CrossPromotion.json");
        RunUntil("CP : UnableToDeserializeJson");
        EXPECT_FALSE(std::filesystem::exists(dataFolder + "/cp.json"))
            << "a bad file never replaces a good one";
        Reshow("Canvas/Large");
        EXPECT_NE(Large().currentBundleID.find("org.example."), std::string::npos)
            << "a built-in entry shows";
    }
}

TEST_F(CrossPromotionTest, ABannerThatIsNotAPictureFallsBackToTheBuiltInList) {
    Serve(List("[3, 1]"));
    // Replaces the picture set up for entry 1. The status stays 200, so the transfer itself
    // succeeds and the content is what has to be rejected.
    server->Set("/large1.png", {Answer::Kind::Body, 200, "<html>surprise</html>", ""});
    LoadFixture("CrossPromotion.json");
    RunUntil("CP : LargeCPDownloadFailed");
    EXPECT_FALSE(Manager().IsLargeCPLoaded());
}

TEST_F(CrossPromotionTest, GateShowsOnEveryThirdLevel) {
    Serve(List("[0, 0]"));
    LoadFixture("CrossPromotion.json");
    Strings shownOn;
    // selectedLevel counts from zero while the player counts from one, so the gate opens at 2, 5,
    // 8 and 11, recorded as 3, 6, 9 and 12.
    for (int level = 0; level < 12; ++level) {
        Variables::selectedLevel = level;
        Reshow("Canvas/Gate");
        if (Object("Canvas/Large")->activeSelf()) shownOn.push_back(std::to_string(level + 1));
    }
    EXPECT_EQ(shownOn, (Strings{"3", "6", "9", "12"}));
}

}  // namespace
