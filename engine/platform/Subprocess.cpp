/*
 * Starts a child by fork and exec, learns through a close-on-exec pipe whether the exec worked,
 * and then follows the child by its pid. Wait reaps the child and stores its exit code; from then
 * on that code, not the pid, answers for the process. Moving hands the pid over and leaves -1
 * behind, so only one object kills and reaps a child.
 */
#include "engine/platform/Subprocess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace hs {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void ReportAndExit(int fd, int err) {
    ssize_t ignored = ::write(fd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

// A child ended by SIGKILL (9) gives 128 + 9 = 137.
int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::optional<Subprocess> Subprocess::Start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    // Everything the child needs is made before forking.
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which must stay unchanged until the exec.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("could not make a pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        // The closes below may change errno, so it is kept first.
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        error = std::string("could not fork: ") + std::strerror(err);
        return std::nullopt;
    }
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
            ReportAndExit(report[1], errno);
        ExecInChild(args.data(), report[1], false);
    }
    ::close(report[1]);
    Subprocess process(pid);
    // This read can end only because the parent's own write end is closed above; otherwise it
    // would wait for ever after a successful exec.
    if (const int childErr = ExecError(report[0]); childErr != 0) {
        // The failed child exits by itself after reporting; waiting reaps it, and the stored code
        // makes the destructor's Kill do nothing.
        process.Wait(-1);
        error = "could not start '" + argv[0] + "': " + std::strerror(childErr);
        return std::nullopt;
    }
    return process;
}

void Subprocess::ExecInChild(char* const argv[], int reportFd, bool searchesPath) {
    const unsigned keep = static_cast<unsigned>(reportFd);
    // With reportFd 5 this closes 3 and 4, and the next call closes 6 and up. With reportFd 3
    // there is nothing between, and the range 3 to 2 would be invalid.
    if (keep > 3) ::close_range(3, keep - 1, 0);
    ::close_range(keep + 1, ~0u, 0);
    if (searchesPath) {
        ::execvp(argv[0], argv);
    } else {
        ::execv(argv[0], argv);
    }
    ReportAndExit(reportFd, errno);
}

int Subprocess::ExecError(int fd) {
    // The pipe closes on a successful exec (close-on-exec) or carries the errno of a failed one.
    int childErr = 0;
    ssize_t n = 0;
    do {
        n = ::read(fd, &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == static_cast<ssize_t>(sizeof childErr) ? childErr : 0;
}

Subprocess::Subprocess(Subprocess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exitCode_(other.exitCode_) {}

Subprocess& Subprocess::operator=(Subprocess&& other) noexcept {
    if (this != &other) {
        // The child held so far is ended first, as its pid is about to be overwritten and could no
        // longer be reaped.
        Kill();
        pid_ = std::exchange(other.pid_, -1);
        exitCode_ = other.exitCode_;
    }
    return *this;
}

Subprocess::~Subprocess() {
    Kill();
}

std::optional<int> Subprocess::Wait(int milliseconds) {
    if (exitCode_ || pid_ < 0) return exitCode_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        int status = 0;
        // A negative time blocks until the child ends; zero polls once, and a positive time polls
        // about every 2 ms.
        const pid_t done = ::waitpid(pid_, &status, milliseconds < 0 ? 0 : WNOHANG);
        if (done == pid_) {
            exitCode_ = ExitCode(status);
            return exitCode_;
        }
        if (done < 0 && errno != EINTR) {  // not our child any more: nothing to wait for
            exitCode_ = -1;
            return exitCode_;
        }
        if (milliseconds >= 0 && std::chrono::steady_clock::now() >= until) return std::nullopt;
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Subprocess::Kill() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid_ < 0 || exitCode_) return;
    ::kill(pid_, SIGKILL);
    Wait(-1);
}

}  // namespace hs
