#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cerrno>

#include "engine/platform/LinkOpener.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

struct Recorder {
    std::vector<std::vector<std::string>> launches;
    LinkOpener::Launcher Hook(bool ok = true) {
        return [this, ok](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return ok ? LinkResult{true, {}} : LinkResult{false, "no browser"};
        };
    }
};

TEST(LinkOpener, RefusesAnythingButWebLinksWithAWarningNamingIt) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "ftp://example.org/x",
        "mailto:someone@example.org",
        "http://",
        "https:///no-host",
        "https://example.org/a\nb",
        " https://example.org",
        "-https://example.org",
        "www.example.org",
    };
    for (const char* link : refused) {
        SCOPED_TRACE(link);
        Log::Reset();
        Recorder r;
        LinkOpener opener;
        opener.SetLauncherForTesting(r.Hook());
        LinkResult result = opener.Open(link);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(r.launches.empty());
        EXPECT_FALSE(testing::FindLog(LogLevel::Warning, {"refused", std::string("'") + link + "'"}).empty());
    }
}

TEST(LinkOpener, PassesTheLinkVerbatimAsOneArgument) {
    const char* links[] = {
        "https://hearthside.example.org/privacy",
        "HTTP://Example.org/Path",
        "https://example.org/?a=1&b=2;rm -rf ~|cat `id` $(reboot) 'q' \"d\" > /tmp/x",
        "https://www.facebook.com/dialog/feed?app_id=1&caption=Check out My New Score: ",
    };
    for (const char* link : links) {
        Recorder r;
        LinkOpener opener;
        opener.SetLauncherForTesting(r.Hook());
        EXPECT_TRUE(opener.Open(link).ok) << link;
        ASSERT_EQ(r.launches.size(), 1u);
        EXPECT_EQ(r.launches[0], (std::vector<std::string>{"xdg-open", link}));
    }
}

TEST(LinkOpener, LaunchFailureIsReported) {
    Recorder r;
    LinkOpener opener;
    opener.SetLauncherForTesting(r.Hook(false));
    LinkResult result = opener.Open("https://example.org");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(
        testing::FindLog(LogLevel::Warning, {"could not open 'https://example.org'", "no browser"}).empty());
}

// The real launch: a program that exists starts, one that does not is named in the error, and neither
// leaves a child of ours behind (no zombie to reap later).
TEST(LinkOpener, SpawnStartsWithoutAShellAndLeavesNoChild) {
    EXPECT_TRUE(LinkOpener::Spawn({"true", "https://example.org/;exit 1"}).ok);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    LinkOpener opener;
    opener.SetProgram("hs-no-such-opener");
    LinkResult missing = opener.Open("https://example.org");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("hs-no-such-opener"), std::string::npos) << missing.error;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace hs
