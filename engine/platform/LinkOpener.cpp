/*
 * Checks a web link and hands it to an external program running in a detached grandchild process.
 * Open asks Refusal first; a refused link is logged, passed to onFailure and goes no further. An
 * accepted one is either recorded or put in an argument vector for the launcher hook or, without a
 * hook, for Spawn. Spawn forks twice and learns through a pipe whether the program started, so a
 * good LinkResult speaks of the start and not of what the program did afterwards.
 */
#include "engine/platform/LinkOpener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/platform/Subprocess.hpp"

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

// U+200E, U+200F, U+202A-U+202E, U+2066-U+2069 and U+061C in UTF-8: they can make a link read as another.
bool IsBidiControlAt(std::string_view text, size_t i) {
    // Bytes past the end read as 0, so a sequence cut short by the end of the link matches
    // nothing. U+202E arrives as E2 80 AE and is caught by the AA to AE range.
    auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    if (at(0) == 0xD8 && at(1) == 0x9C) return true;
    if (at(0) != 0xE2) return false;
    if (at(1) == 0x80) return at(2) == 0x8E || at(2) == 0x8F || (at(2) >= 0xAA && at(2) <= 0xAE);
    if (at(1) == 0x81) return at(2) >= 0xA6 && at(2) <= 0xA9;
    return false;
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
    for (size_t i = 0; i < link.size(); ++i) {
        // Without the unsigned cast, a byte of 0x80 or more could be negative where char is signed
        // and be refused as a control character.
        auto u = static_cast<unsigned char>(link[i]);
        if (u < 0x20 || u == 0x7f) return "the link holds a control character";
        if (u == ' ') return "the link holds a space";
        if (IsBidiControlAt(link, i)) return "the link holds a bidirectional-override character";
    }
    size_t rest = 0;
    if (StartsWithNoCase(link, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(link, "http://")) {
        rest = 7;
    } else {
        return "only http:// and https:// links are opened";
    }
    if (rest >= link.size() || link[rest] == '/') return "the link names no host";
    // "https://store.example@evil.example/" shows one host and opens another.
    const std::string_view authority = link.substr(rest, link.find_first_of("/?#", rest) - rest);
    if (authority.find('@') != std::string_view::npos)
        return "the link carries a user name or password (user:pass@)";
    return {};
}

LinkResult LinkOpener::Open(std::string_view link) {
    if (std::string why = Refusal(link); !why.empty()) {
        Log::Warning("links: refused to open '" + std::string(link) + "': " + why);
        LinkResult refused{false, "refused '" + std::string(link) + "': " + why};
        if (onFailure) onFailure(std::string(link), refused);
        return refused;
    }
    // Placed after the refusal check, so `recorded` holds acceptable links only, and before the
    // launch, so the launcher hook is not called either.
    if (isRecordOnly) {
        recorded.emplace_back(link);
        Log::Info("links: recorded '" + std::string(link) + "' (this run opens no browser)");
        return {true, {}};
    }
    const std::vector<std::string> argv = {program, std::string(link)};
    LinkResult result = launcher ? launcher(argv) : Spawn(argv);
    if (!result.ok) {
        Log::Warning("links: could not open '" + std::string(link) + "': " + result.error);
        if (onFailure) onFailure(std::string(link), result);
    }
    return result;
}

LinkResult LinkOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return {false, "no program to start"};
    // Everything the children need is built before forking: after fork only async-signal-safe calls.
    std::vector<char*> args;
    // The pointers lead into the strings of `argv`, which must stay unchanged until the fork has
    // copied them.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];
    // Close-on-exec makes a successful exec close the grandchild's write end, which leaves the
    // pipe without an errno in it.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {false, std::string("could not make a pipe: ") + std::strerror(errno)};

    const pid_t middle = ::fork();
    if (middle < 0) {
        // Saved first because the close calls may overwrite errno.
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {false, std::string("could not fork: ") + std::strerror(err)};
    }
    if (middle == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) ReportAndExit(report[1], errno);
        // The middle child's exit orphans the grandchild, which frees this process from reaping
        // it. The setsid below gives it a session of its own, away from the terminal's signals.
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            // If the game ran with a standard descriptor closed, open may have returned 0, 1 or 2;
            // closing that one would take away a stream just set up.
            if (null > STDERR_FILENO) ::close(null);
        }
        // The browser gets standard input, output and error only: not the data folder's lock, the saves
        // in progress or the driver's pipes, whether or not they were opened close-on-exec.
        Subprocess::ExecInChild(args.data(), report[1], true);
    }

    ::close(report[1]);
    // The status is not examined, since a failure of the second fork or of the exec comes through
    // the pipe.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (const int childErr = Subprocess::ExecError(report[0]); childErr != 0) {
        return {false, "could not start '" + argv[0] + "': " + std::strerror(childErr)};
    }
    return {true, {}};
}

}  // namespace hs
