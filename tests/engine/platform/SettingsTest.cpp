/*
 * Checks how settings are built up from a table of defaults, a JSON file and overrides set in
 * code. Most tests load a file or text into a fresh object, then look at the result, the values
 * and the warnings together, since a refused value must leave its default in place and be named in
 * the log. A file that cannot be parsed changes nothing, whereas one with a few bad values still
 * has its good ones applied. Saving is checked by loading the result into a second object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Settings.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using testing::FindLog;

// Walks the table itself, so a setting added there is checked without a change here. A default of
// std::monostate means that the setting has no value until one is given, and Has must then answer
// false.
void ExpectAllDefaults(const Settings& s) {
    for (const SettingDef& def : Settings::Table()) {
        SCOPED_TRACE(def.key);
        EXPECT_EQ(s.Has(def.key), !std::holds_alternative<std::monostate>(def.defaultValue));
        switch (def.type) {
            case SettingType::Bool:
                EXPECT_EQ(s.GetBool(def.key), std::get<bool>(def.defaultValue));
                break;
            case SettingType::Int:
                // An int setting may have no default, and std::get<int> would throw on the
                // monostate it holds instead. The bool and text cases have no such guard, so they
                // need a real default in the table.
                if (s.Has(def.key)) {
                    EXPECT_EQ(s.GetInt(def.key), std::get<int>(def.defaultValue));
                }
                break;
            case SettingType::Text:
                EXPECT_EQ(s.GetText(def.key), std::get<std::string>(def.defaultValue));
                break;
        }
    }
}

// Unlike a missing file, which is a normal start, these paths hold something unusable, so the load
// must fail with a warning.
TEST(Settings, AFileInTheWayOrBeyondTheReaderIsReportedAndTheDefaultsUsed) {
    const std::string folder = testing::TempDir("settings-hostile");
    const std::string fifo = folder + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "/huge.json";
    testing::WriteAll(huge, R"({"windowWidth": 800, "windowHeight": 1e400})");
    struct Case {
        std::string path;
        const char* reported;
    };
    // Column 38 is where 1e400 begins: the text up to the space after the second colon takes 37
    // characters. The width of 800 before it parses well but must not be applied, as the check for
    // defaults shows.
    for (const Case& c : {Case{fifo, "is a FIFO, not a regular file"}, Case{folder, "is a folder"},
                          Case{huge, "line 1, column 38 (number overflow parsing '1e400')"}}) {
        SCOPED_TRACE(c.path);
        Log::Reset();
        Settings s;
        EXPECT_FALSE(s.LoadFile(c.path));
        EXPECT_FALSE(FindLog(LogLevel::Warning, {c.path, c.reported}).empty());
        EXPECT_TRUE(FindLog(LogLevel::Info, {"no file"}).empty()) << "there is something there";
        ExpectAllDefaults(s);
    }
}

TEST(Settings, MissingFileIsANormalStartWithEveryDefault) {
    Settings s;
    // Success is expected although nothing was read, which is what separates a first start from a
    // damaged file.
    EXPECT_TRUE(s.LoadFile(testing::TempDir("settings") + "/settings.json"));
    ExpectAllDefaults(s);
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1280);
    EXPECT_EQ(s.GetInt(Settings::kWindowHeight), 720);
    EXPECT_FALSE(s.GetBool(Settings::kFullscreen));
    EXPECT_TRUE(s.GetBool(Settings::kVsync));
    EXPECT_EQ(s.GetText(Settings::kDeviceModel), "desktop");
    // With a start position of 0, rfind can match just at the beginning, so this is a test for a
    // prefix.
    EXPECT_EQ(s.GetText(Settings::kPrivacyPolicyUrl).rfind("https://", 0), 0u);
    EXPECT_FALSE(s.FindInt(Settings::kDeviceGraphicsMemoryMB).has_value());
    EXPECT_EQ(testing::CountLog(LogLevel::Warning), 0u);
}

// Covers a negative window position, a text with a comma and quotes that need escaping, and a
// folder that the save must create.
TEST(Settings, SavingKeepsWhatDiffersFromTheDefaultsAndReadsBackTheSame) {
    const std::string file = testing::TempDir("settings") + "/fresh/settings.json";  // folder not made yet
    Settings s;
    EXPECT_EQ(s.ToText(), "{}\n") << "nothing chosen, nothing written";
    ASSERT_TRUE(s.Set(Settings::kMusicVolume, 3));
    ASSERT_TRUE(s.Set(Settings::kWindowX, -40));
    ASSERT_TRUE(s.Set(Settings::kFullscreen, true));
    ASSERT_TRUE(s.Set("bindAction", std::string("f, \"quoted\"")));
    ASSERT_TRUE(s.SaveFile(file));
    Settings back;
    EXPECT_TRUE(back.LoadFile(file));
    EXPECT_EQ(back.GetInt(Settings::kMusicVolume), 3);
    EXPECT_EQ(back.FindInt(Settings::kWindowX), -40);
    // A setting that was not chosen and has no default stays without a value after the round trip,
    // rather than turning into 0.
    EXPECT_FALSE(back.FindInt(Settings::kWindowY).has_value());
    EXPECT_TRUE(back.GetBool(Settings::kFullscreen));
    EXPECT_EQ(back.GetText("bindAction"), "f, \"quoted\"");
    EXPECT_EQ(back.ToText(), s.ToText());
    EXPECT_EQ(testing::CountLog(LogLevel::Warning), 0u);
}

TEST(Settings, FileWithCommentsIsRead) {
    const std::string file = testing::TempDir("settings") + "/settings.json";
    // The two slashes in the storePageUrl value sit inside a string and must not be taken for the
    // start of a comment.
    testing::WriteAll(file, R"({
        // a test machine
        "windowWidth": 800, /* small */
        "fullscreen": true,
        "deviceGraphicsMemoryMB": 512,
        "storePageUrl": "https://store.example/x",
        "deviceModel": null
    })");
    Settings s;
    EXPECT_TRUE(s.LoadFile(file));
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 800);
    EXPECT_TRUE(s.GetBool(Settings::kFullscreen));
    EXPECT_EQ(s.FindInt(Settings::kDeviceGraphicsMemoryMB), 512);
    EXPECT_EQ(s.GetText(Settings::kStorePageUrl), "https://store.example/x");
    EXPECT_EQ(s.GetText(Settings::kDeviceModel), "desktop") << "null keeps the default";
    EXPECT_EQ(testing::CountLog(LogLevel::Warning), 0u);
}

TEST(Settings, MalformedFileIsReportedWithLineAndColumnAndDefaultsAreUsed) {
    const std::string file = testing::TempDir("settings") + "/settings.json";
    testing::WriteAll(file, "{\n  // comment\n  \"windowWidth\": 800,\n  \"vsync\": tru\n}\n");
    Settings s;
    EXPECT_FALSE(s.LoadFile(file));
    const std::string line = FindLog(LogLevel::Warning, {file, "line 4", "column"});
    // Shows the last captured line on failure; back() may not be called on an empty container,
    // hence the check.
    EXPECT_FALSE(line.empty()) << (Log::Captured().empty() ? "" : Log::Captured().back().text);
    ExpectAllDefaults(s);
}

TEST(Settings, WrongTypedOrOutOfRangeValuesKeepTheirDefaultAndNameTheKey) {
    Settings s;
    // The result is false as soon as something was refused, even though vsync is applied. Values
    // are not converted to fit: the number 1 is no bool, and 1.5 is not cut to 1.
    EXPECT_FALSE(s.LoadText(R"({"windowWidth": "wide", "fullscreen": 1, "privacyPolicyUrl": 5,
                                "windowHeight": 99999, "deviceGraphicsMemoryMB": 1.5, "vsync": false,
                                "colourScheme": "dark"})",
                            "test.json"));
    // Each refused key must appear in quotes in a warning that also names the source given to
    // LoadText.
    for (const char* key : {"windowWidth", "fullscreen", "privacyPolicyUrl", "windowHeight",
                            "deviceGraphicsMemoryMB", "colourScheme"}) {
        EXPECT_FALSE(FindLog(LogLevel::Warning, {"test.json", std::string("'") + key + "'"}).empty()) << key;
    }
    EXPECT_FALSE(FindLog(LogLevel::Warning, {"unknown setting 'colourScheme'"}).empty());
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1280);
    EXPECT_EQ(s.GetInt(Settings::kWindowHeight), 720);
    EXPECT_FALSE(s.GetBool(Settings::kFullscreen));
    EXPECT_EQ(s.GetText(Settings::kPrivacyPolicyUrl), "https://hearthside.example.org/privacy");
    // This setting has no default to fall back on, so refusing 1.5 leaves it without a value.
    EXPECT_FALSE(s.Has(Settings::kDeviceGraphicsMemoryMB));
    EXPECT_FALSE(s.GetBool(Settings::kVsync)) << "the good value in the same file is applied";
}

TEST(Settings, OverridesAreCheckedLikeFileValues) {
    Settings s;
    EXPECT_TRUE(s.Set(Settings::kDeviceGraphicsMemoryMB, 2048));
    EXPECT_EQ(s.FindInt(Settings::kDeviceGraphicsMemoryMB), 2048);
    // The text is read according to the setting's type in the table: "1920" becomes an int, "true"
    // a bool, and the device model stays text.
    EXPECT_TRUE(s.SetFromText(Settings::kWindowWidth, "1920"));
    EXPECT_TRUE(s.SetFromText(Settings::kFullscreen, "true"));
    EXPECT_TRUE(s.SetFromText(Settings::kDeviceModel, "Nokia 3.1"));
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1920);
    EXPECT_TRUE(s.GetBool(Settings::kFullscreen));
    EXPECT_EQ(s.GetText(Settings::kDeviceModel), "Nokia 3.1");

    // Refused in turn for a wrong type, characters after the number, a value out of range and an
    // unknown key. The width of 1920 accepted earlier must survive, not fall back to 1280.
    EXPECT_FALSE(s.Set(Settings::kWindowWidth, std::string("big")));
    EXPECT_FALSE(s.SetFromText(Settings::kWindowHeight, "12x"));
    EXPECT_FALSE(s.Set(Settings::kWindowHeight, 10));
    EXPECT_FALSE(s.Set("noSuchSetting", 1));
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1920);
    EXPECT_EQ(s.GetInt(Settings::kWindowHeight), 720);

    EXPECT_TRUE(s.Set(Settings::kWindowWidth, std::monostate{}));
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1280) << "no value means the default";

    // Drops the remaining overrides as well; the graphics memory of 2048 has no default, so it
    // ends with no value.
    s.Clear();
    EXPECT_FALSE(s.Has(Settings::kDeviceGraphicsMemoryMB));
    EXPECT_EQ(s.GetInt(Settings::kWindowWidth), 1280);
}

}  // namespace
}  // namespace hs
