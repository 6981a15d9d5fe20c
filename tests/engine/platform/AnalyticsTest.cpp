#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Analytics.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

std::vector<Json> FileLines(const std::string& file) {
    std::vector<Json> out;
    std::istringstream in(testing::ReadAll(file));
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line);
        EXPECT_TRUE(j.contains("at")) << line;
        j.erase("at");
        out.push_back(j);
    }
    return out;
}

void SendOneOfEach(Analytics& a) {
    a.ProgressionEvent(ProgressionStatus::Start, "Mode Hearthside Level 3");
    a.ProgressionEvent(ProgressionStatus::Fail, "World", "Level", "Try");
    a.DesignEvent("TotalDevices");
    a.DesignEvent("Score", 12.5);
    a.BusinessEvent("CASH", 100, "COINS", "CASH", "AD");
    a.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Both", "RewardReceived:COINS");
    a.ErrorEvent(ErrorSeverity::Info, "User Feedback:nice");
}

const char* kExpected = R"([
  {"category": "progression", "status": "Start", "id": "Mode Hearthside Level 3"},
  {"category": "progression", "status": "Fail", "id": "World:Level:Try"},
  {"category": "design", "id": "TotalDevices"},
  {"category": "design", "id": "Score", "amount": 12.5},
  {"category": "business", "currency": "CASH", "amount": 100, "itemType": "COINS", "itemId": "CASH",
   "cartType": "AD"},
  {"category": "ad", "action": "RewardReceived", "adType": "RewardedVideo", "network": "Both",
   "placement": "RewardReceived:COINS"},
  {"category": "error", "severity": "Info", "message": "User Feedback:nice"}
])";

TEST(Analytics, EventsAreWrittenAsLinesAndDrainedWithTheirCategoryFields) {
    const std::string file = testing::TempDir("analytics") + "/data/" + Analytics::kFileName;
    Analytics a(file);
    a.Initialize();
    SendOneOfEach(a);

    const Json expected = Json::parse(kExpected);
    std::vector<AnalyticsEvent> drained = a.Drain();
    ASSERT_EQ(drained.size(), expected.size());
    for (size_t i = 0; i < drained.size(); ++i) EXPECT_EQ(drained[i].ToJson(), expected[i]) << i;
    EXPECT_TRUE(a.Drain().empty()) << "a drain takes what it returns";

    std::vector<Json> lines = FileLines(file);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;

    // The log is appended to across runs.
    Analytics later(file);
    later.Initialize();
    later.DesignEvent("Again");
    EXPECT_EQ(FileLines(file).size(), expected.size() + 1);
}

TEST(Analytics, EventsBeforeInitializeAreHeldAndDeliveredInOrder) {
    const std::string file = testing::TempDir("analytics") + "/" + Analytics::kFileName;
    Analytics a(file);
    a.DesignEvent("first");
    a.DesignEvent("second");
    EXPECT_TRUE(a.Drain().empty());
    EXPECT_FALSE(testing::Exists(file));
    EXPECT_EQ(a.HeldCount(), 2u);
    EXPECT_EQ(testing::CountLog(LogLevel::Warning), 1u) << "one warning, not one per event";
    EXPECT_FALSE(testing::FindLog(LogLevel::Warning, {"before Initialize"}).empty());

    a.Initialize();
    a.DesignEvent("third");
    std::vector<AnalyticsEvent> drained = a.Drain();
    ASSERT_EQ(drained.size(), 3u);
    EXPECT_EQ(drained[0].id, "first");
    EXPECT_EQ(drained[1].id, "second");
    EXPECT_EQ(drained[2].id, "third");
    EXPECT_EQ(FileLines(file).size(), 3u);
}

TEST(Analytics, UnwritableLogIsReportedOnceAndEventsAreStillCaptured) {
    const std::string root = testing::TempDir("analytics");
    testing::WriteAll(root + "/blocker", "a file where the folder should be");
    Analytics a(root + "/blocker/" + Analytics::kFileName);
    a.Initialize();
    a.DesignEvent("one");
    a.DesignEvent("two");
    EXPECT_EQ(a.Drain().size(), 2u);
    EXPECT_EQ(testing::CountLog(LogLevel::Warning), 1u);
    EXPECT_FALSE(testing::FindLog(LogLevel::Warning, {"analytics", root + "/blocker"}).empty());
}

TEST(Analytics, EventsRecordedWhileTheFileFailsAreWrittenWhenItWorksAgain) {
    const std::string root = testing::TempDir("analytics-retry");
    const std::string file = root + "/" + Analytics::kFileName;
    std::filesystem::create_directory(file);  // in the way, as a full or read-only disk would be
    Analytics a(file);
    a.Initialize();
    a.DesignEvent("one");
    a.DesignEvent("two");
    EXPECT_EQ(a.UnwrittenCount(), 2u);
    EXPECT_FALSE(testing::FindLog(LogLevel::Warning, {"kept", "written when the file works again"}).empty());

    std::filesystem::remove(file);
    a.DesignEvent("three");
    EXPECT_EQ(a.UnwrittenCount(), 0u);
    std::vector<Json> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], "one");
    EXPECT_EQ(lines[2]["id"], "three");
}

TEST(Analytics, ATornLastLineDoesNotSwallowTheNextEvent) {
    const std::string file = testing::TempDir("analytics-torn") + "/" + Analytics::kFileName;
    testing::WriteAll(file, "{\"category\":\"design\",\"id\":\"whole\",\"at\":\"x\"}\n{\"category\":\"des");
    Analytics a(file);
    a.Initialize();
    a.DesignEvent("next");
    std::istringstream in(testing::ReadAll(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"category\":\"des");
    EXPECT_EQ(Json::parse(lines[2])["id"], "next");
}

TEST(Analytics, AFifoInPlaceOfTheLogIsRefusedWithoutWaiting) {
    const std::string file = testing::TempDir("analytics-fifo") + "/" + Analytics::kFileName;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // A reader on the FIFO makes a blocking open succeed, so only the file-kind check refuses it.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Analytics a(file);
    a.Initialize();
    a.DesignEvent("one");
    EXPECT_EQ(a.UnwrittenCount(), 1u);
    EXPECT_FALSE(testing::FindLog(LogLevel::Warning, {file, "is a FIFO"}).empty());
    char buffer[16];
    EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "nothing went into the FIFO";
    ::close(reader);
    ::close(::open(file.c_str(), O_RDONLY | O_NONBLOCK));
}

TEST(Analytics, CaptureKeepsTheNewestWhenNobodyDrains) {
    Analytics a;
    a.Initialize();
    for (size_t i = 0; i < Analytics::kMaxCaptured + 3; ++i) a.DesignEvent(std::to_string(i));
    std::vector<AnalyticsEvent> drained = a.Drain();
    ASSERT_EQ(drained.size(), Analytics::kMaxCaptured);
    EXPECT_EQ(drained.front().id, "3");
    EXPECT_EQ(drained.back().id, std::to_string(Analytics::kMaxCaptured + 2));
}

}  // namespace
}  // namespace hs
