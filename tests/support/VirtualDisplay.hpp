/*
 * Finds Xvfb on the search path, runs it as a child process and waits on a pipe for the display
 * number it prints. Start must succeed before Name means anything, and on failure it puts the
 * cause in its argument. The object owns the child process, which lives until the destructor ends
 * it.
 */
#pragma once
// A private X server for windowed tests: Xvfb picks a free display number itself and reports it through
// -displayfd once it accepts connections, so there is no polling for readiness. Stopped when destroyed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace hs::testing {

inline std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The bound is inclusive so that the last folder, which has no colon after it, is handled too:
    // for "/a:/b" start is 0, then 3, then 6, which passes the size of 5 and ends the loop.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

class VirtualDisplay {
  public:
    bool Start(std::string& reason) {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            reason = "Xvfb is not installed and DISPLAY is empty";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            reason = "pipe failed";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The child keeps the write end open across exec, since Xvfb writes its number to that
            // descriptor.
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent must drop its own write end, or read would never report end of file when the
        // child dies early.
        close(fds[1]);
        std::string number;
        pollfd waitFor{fds[0], POLLIN, 0};
        // The number may arrive in pieces, so reading goes on until its newline; each wait lasts
        // at most 30 seconds.
        while (number.find('\n') == std::string::npos && poll(&waitFor, 1, 30000) > 0) {
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (pid_ < 0 || number.empty()) {
            reason = "Xvfb did not start";
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    ~VirtualDisplay() {
        // Without this guard a pid of -1 would make kill signal every process the user may signal.
        // A child whose start failed is still collected here.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& Name() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace hs::testing
