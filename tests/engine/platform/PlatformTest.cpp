#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/Platform.hpp"
#include "hs/Version.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

TEST(Platform, WithoutStartItRunsInMemoryAndWritesNothing) {
    Platform& p = Platform::Get();
    EXPECT_EQ(&p, &Platform::Get());
    EXPECT_FALSE(p.paths().HasDataDir());
    EXPECT_TRUE(p.application().PersistentDataPath().empty());
    p.preferences().SetInt("A", 1);
    EXPECT_TRUE(p.preferences().Save());
    EXPECT_TRUE(p.preferences().File().empty());
    EXPECT_TRUE(p.analytics().File().empty());
}

TEST(Platform, StartMakesTheDataFolderAndReadsSettingsAndPreferences) {
    const std::string root = testing::TempDir("platform");
    testing::WriteAll(root + "/settings.json", R"({"deviceModel": "Pixel", "deviceGraphicsMemoryMB": 3000})");
    Paths paths = Paths::Resolve({root + "/data", root + "/settings.json"});
    {
        PreferenceStore seed(paths.DataFile(PreferenceStore::kFileName));
        seed.SetInt("BRAMBLE_COINS", 40);
        ASSERT_TRUE(seed.Save());
    }
    Platform& p = Platform::Start(paths);
    EXPECT_EQ(&p, &Platform::Get());
    EXPECT_TRUE(p.DataFolderError().empty());
    EXPECT_EQ(p.application().PersistentDataPath(), root + "/data");
    EXPECT_EQ(p.DeviceModel(), "Pixel");
    EXPECT_EQ(p.GraphicsMemoryMB(), 3000);
    EXPECT_EQ(p.preferences().GetInt("BRAMBLE_COINS"), 40);

    p.preferences().SetInt("BRAMBLE_COINS", 41);
    p.Shutdown();
    PreferenceStore check(paths.DataFile(PreferenceStore::kFileName));
    check.Load();
    EXPECT_EQ(check.GetInt("BRAMBLE_COINS"), 41) << "shutdown saves pending changes";

    p.analytics().Initialize();
    p.analytics().DesignEvent("x");
    EXPECT_TRUE(testing::Exists(root + "/data/analytics.jsonl"));

    Platform::Reset();
    EXPECT_FALSE(Platform::Get().paths().HasDataDir());
}

TEST(Platform, DataFolderThatCannotBeMadeIsNamedInAnError) {
    const std::string root = testing::TempDir("platform");
    testing::WriteAll(root + "/occupied", "x");
    Platform& p = Platform::Start(Paths::Resolve({root + "/occupied/data", root + "/none.json"}));
    EXPECT_NE(p.DataFolderError().find(root + "/occupied/data"), std::string::npos);
    EXPECT_FALSE(testing::FindLog(LogLevel::Error, {root + "/occupied/data"}).empty());
}

TEST(Platform, GraphicsMemoryComesFromSettingThenRendererThenAssumption) {
    Platform& p = Platform::Get();
    EXPECT_EQ(p.GraphicsMemoryMB(), Platform::kAssumedGraphicsMemoryMB);
    p.SetRendererGraphicsMemoryMB(4096);
    EXPECT_EQ(p.GraphicsMemoryMB(), 4096);
    p.settings().Set(Settings::kDeviceGraphicsMemoryMB, 512);
    EXPECT_EQ(p.GraphicsMemoryMB(), 512);
}

TEST(Application, VersionQuitAndFrameRate) {
    EXPECT_STREQ(Application::Version(), kAppVersion);
    EXPECT_GT(std::strlen(Application::Version()), 0u);

    Application& app = Platform::Get().application();
    EXPECT_FALSE(app.IsQuitRequested());
    app.RequestQuit();
    EXPECT_TRUE(app.IsQuitRequested());

    EXPECT_EQ(app.TargetFrameRate(), Application::kDefaultFrameRate);
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);
    app.SetTargetFrameRate(0);
    EXPECT_EQ(app.TargetFrameRate(), Application::kDefaultFrameRate);
}

TEST(Application, ResetGivesAFreshPlatform) {
    EXPECT_FALSE(Platform::Get().application().IsQuitRequested()) << "the previous test's quit is gone";
}

}  // namespace
}  // namespace hs
