/*
 * Starts real child processes, mostly through /bin/sh, and checks how they end, what they inherit
 * and what becomes of them when their owner goes. Small shell scripts do the checking inside the
 * child and report through the exit code.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/Subprocess.hpp"

namespace hs {
namespace {

// Gives no value when the start fails, so a comparison with an expected code fails as well.
std::optional<int> RunShell(const std::string& script) {
    std::string error;
    std::optional<Subprocess> process = Subprocess::Start({"/bin/sh", "-c", script}, error);
    EXPECT_TRUE(process) << error;
    return process ? process->Wait(-1) : std::nullopt;
}

TEST(Subprocess, AnswersTheExitCodeOrTheSignalThatEndedIt) {
    // In the shell $$ is its own process id, so the last script ends itself by signal 15 and must
    // answer 143.
    const struct {
        const char* script;
        int code;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases) EXPECT_EQ(RunShell(c.script), c.code) << c.script;
}

TEST(Subprocess, GetsNoInputNoInheritedDescriptorsAndWritesOutputToStandardError) {
    // Two descriptors that are not close-on-exec, one below the descriptors Start makes and one above.
    const int low = ::open("/dev/null", O_RDONLY);
    // F_DUPFD takes the lowest free number from 60 up and leaves the copy without close-on-exec.
    const int high = ::fcntl(low, F_DUPFD, 60);
    ASSERT_GE(low, 3);
    ASSERT_GE(high, 60);
    // Exit 1 means that a line could be read from the input, 2 that one of the descriptors is open
    // in the child, and 3 that output and error are not the same file.
    const std::string script =
        "if read line; then exit 1; fi; for fd in " + std::to_string(low) + " " + std::to_string(high) +
        "; do [ -e /dev/fd/$fd ] && exit 2; done; [ /dev/fd/1 -ef /dev/fd/2 ] || exit 3";
    EXPECT_EQ(RunShell(script), 0);
    ::close(low);
    ::close(high);
}

TEST(Subprocess, AProgramThatCannotStartIsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(Subprocess::Start({"/nonexistent/hearthside"}, error));
    EXPECT_NE(error.find("could not start '/nonexistent/hearthside'"), std::string::npos) << error;
    EXPECT_FALSE(Subprocess::Start({}, error));
}

TEST(Subprocess, OneStillRunningIsKilledWhenItGoesAndLeavesNoZombie) {
    std::string error;
    // With exec, sleep takes over the shell's process, so the kill reaches it directly and leaves
    // no grandchild running.
    std::optional<Subprocess> process = Subprocess::Start({"/bin/sh", "-c", "exec sleep 60"}, error);
    ASSERT_TRUE(process) << error;
    EXPECT_EQ(process->Wait(0), std::nullopt);
    process->Kill();
    EXPECT_EQ(process->Wait(0), 128 + SIGKILL);

    pid_t pid = -1;
    {
        std::optional<Subprocess> other = Subprocess::Start({"/bin/sh", "-c", "exec sleep 60"}, error);
        ASSERT_TRUE(other) << error;
        Subprocess moved = std::move(*other);
        other.reset();  // a moved-from one owns nothing and kills nothing
        EXPECT_EQ(moved.Wait(0), std::nullopt);
        pid = moved.Pid();
    }
    errno = 0;
    // Signal 0 sends nothing and just asks whether the process exists. A zombie still counts as
    // existing, so ESRCH shows that the child was both ended and collected.
    EXPECT_EQ(::kill(pid, 0), -1) << "still there, or a zombie";
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace hs
