#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Paths.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

struct PathCase {
    const char* name;
    std::map<std::string, std::string> env;
    PathOptions options;
    std::string dataDir;
    std::string settingsFile;
    std::string cacheDir;
};

TEST(Paths, HonourCommandLineThenXdgThenHome) {
    const PathCase cases[] = {
        {"home only",
         {{"HOME", "/home/ann"}},
         {},
         "/home/ann/.local/share/hearthside",
         "/home/ann/.config/hearthside/settings.json",
         "/home/ann/.cache/hearthside"},
        {"xdg vars",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc/"}, {"XDG_CACHE_HOME", "/xk"}},
         {},
         "/xd/hearthside",
         "/xc/hearthside/settings.json",
         "/xk/hearthside"},
        {"relative and empty xdg are ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", "k"}},
         {},
         "/home/ann/.local/share/hearthside",
         "/home/ann/.config/hearthside/settings.json",
         "/home/ann/.cache/hearthside"},
        {"command line wins, and leaves the cache where it was",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}},
         {"/run/data", "/etc/hs.json"},
         "/run/data",
         "/etc/hs.json",
         "/home/ann/.cache/hearthside"},
        {"only --data-dir",
         {{"XDG_CONFIG_HOME", "/xc"}, {"XDG_CACHE_HOME", "/xk"}},
         {"/run/data", ""},
         "/run/data",
         "/xc/hearthside/settings.json",
         "/xk/hearthside"},
    };
    for (const PathCase& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        Paths p = Paths::Resolve(c.options, env);
        EXPECT_EQ(p.DataDir(), c.dataDir) << c.name;
        EXPECT_EQ(p.SettingsFile(), c.settingsFile) << c.name;
        EXPECT_EQ(p.CacheDir(), c.cacheDir) << c.name;
        EXPECT_EQ(p.DataFile("x.json"), c.dataDir + "/x.json") << c.name;
    }
}

TEST(Paths, EnsureDataDirCreatesNestedFolderAndNamesTheOneItCannot) {
    const std::string root = testing::TempDir("paths");
    Paths nested = Paths::Resolve({root + "/a/b/c", ""});
    EXPECT_TRUE(nested.EnsureDataDir().ok);
    EXPECT_TRUE(testing::Exists(root + "/a/b/c"));
    EXPECT_TRUE(nested.EnsureDataDir().ok) << "an existing folder is fine";

    testing::WriteAll(root + "/file", "x");
    FolderResult blocked = Paths::Resolve({root + "/file/data", ""}).EnsureDataDir();
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find(root + "/file/data"), std::string::npos) << blocked.error;
}

}  // namespace
}  // namespace hs
