#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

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
        "https://example.org/a b",
        "https://example.org/Check out My New Score: ",
        "https://user:pass@example.org/",
        "https://store.example.org@evil.example/",
        "https://example.org/\xE2\x80\xAEgpj.exe",  // right-to-left override
        "https://example.org/\xE2\x81\xA6x",        // left-to-right isolate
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
        "https://example.org/?a=1&b=2;rm%20-rf%20~|cat`id`$(reboot)'q'\"d\">out",
        "https://www.facebook.com/dialog/feed?app_id=1&caption=Check%20out%20My%20New%20Score%3A%20",
        "https://example.org/share?to=someone@example.org",  // an @ after the host is no user name
        "https://example.org/caf\xC3\xA9",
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
    std::vector<std::string> told;
    opener.SetFailureListener([&](const std::string& link, const LinkResult&) { told.push_back(link); });
    LinkResult result = opener.Open("https://example.org");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(
        testing::FindLog(LogLevel::Warning, {"could not open 'https://example.org'", "no browser"}).empty());
    opener.Open("file:///etc/passwd");  // refused
    EXPECT_EQ(told, (std::vector<std::string>{"https://example.org", "file:///etc/passwd"}))
        << "the game hears of every link that did not open";
    opener.SetLauncherForTesting(r.Hook(true));
    opener.Open("https://example.org/fine");
    EXPECT_EQ(told.size(), 2u) << "nor of one that did";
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

TEST(LinkOpener, ARecordOnlyOpenerKeepsTheLinksAndStartsNothing) {
    Recorder r;
    LinkOpener opener;
    opener.SetLauncherForTesting(r.Hook());
    opener.SetRecordOnly(true);
    EXPECT_TRUE(opener.Open("https://hearthside.example.org/privacy").ok);
    EXPECT_FALSE(opener.Open("file:///etc/passwd").ok) << "still checked";
    EXPECT_TRUE(r.launches.empty());
    EXPECT_EQ(opener.Recorded(), (std::vector<std::string>{"https://hearthside.example.org/privacy"}));
    EXPECT_FALSE(
        testing::FindLog(LogLevel::Info, {"recorded 'https://hearthside.example.org/privacy'"}).empty());
}

TEST(LinkOpener, TheStartedProgramInheritsNoDescriptorButTheStandardThree) {
    const std::string dir = testing::TempDir("links-fds");
    const std::string fifo = dir + "/listing";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A descriptor opened without close-on-exec, as a library might leave one.
    const int leaky = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 0);
    ASSERT_EQ(::dup2(leaky, 57), 57);
    ASSERT_TRUE(LinkOpener::Spawn({"/bin/sh", "-c", "ls /proc/self/fd > \"$0\"", fifo}).ok);
    // The open waits for the program to open the FIFO; reading to its end waits for it to finish.
    const int in = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(in, 0);
    std::string listing;
    char buffer[256];
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
        listing.append(buffer, static_cast<size_t>(n));
    ::close(in);
    ::close(57);
    ::close(leaky);
    std::vector<std::string> fds;
    std::istringstream lines(listing);
    for (std::string fd; std::getline(lines, fd);) fds.push_back(fd);
    // 0-2 and the descriptor ls opens to read the folder.
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2", "3"})) << listing;
}

}  // namespace
}  // namespace hs
