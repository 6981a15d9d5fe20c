#include "engine/platform/LinkOpener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"

namespace hs {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Tells the parent why the grandchild could not start; only async-signal-safe calls from here on.
[[noreturn]] void ReportAndExit(int fd, int err) {
    ssize_t ignored = ::write(fd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

}  // namespace

std::string LinkOpener::Refusal(std::string_view link) {
    if (link.empty()) return "the link is empty";
    for (char c : link) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the link holds a control character";
    }
    size_t rest = 0;
    if (StartsWithNoCase(link, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(link, "http://")) {
        rest = 7;
    } else {
        return "only http:// and https:// links are opened";
    }
    if (rest >= link.size() || link[rest] == '/' || link[rest] == ' ') return "the link names no host";
    return {};
}

LinkResult LinkOpener::Open(std::string_view link) {
    if (std::string why = Refusal(link); !why.empty()) {
        Log::Warning("links: refused to open '" + std::string(link) + "': " + why);
        return {false, "refused '" + std::string(link) + "': " + why};
    }
    const std::vector<std::string> argv = {program, std::string(link)};
    LinkResult result = launcher ? launcher(argv) : Spawn(argv);
    if (!result.ok) Log::Warning("links: could not open '" + std::string(link) + "': " + result.error);
    return result;
}

LinkResult LinkOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return {false, "no program to start"};
    // Everything the children need is built before forking: after fork only async-signal-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {false, std::string("could not make a pipe: ") + std::strerror(errno)};

    const pid_t middle = ::fork();
    if (middle < 0) {
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {false, std::string("could not fork: ") + std::strerror(err)};
    }
    if (middle == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) ReportAndExit(report[1], errno);
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            if (null > STDERR_FILENO) ::close(null);
        }
        ::execvp(args[0], args.data());
        ReportAndExit(report[1], errno);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec (close-on-exec) or carries the errno of a failed one.
    int childErr = 0;
    ssize_t n = 0;
    do {
        n = ::read(report[0], &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        return {false, "could not start '" + argv[0] + "': " + std::strerror(childErr)};
    }
    return {true, {}};
}

}  // namespace hs
