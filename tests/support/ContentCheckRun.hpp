#pragma once
// The content check as a child process over one content folder: its output (standard error included) and
// exit code. Header-only; the test defines HS_CONTENT_CHECK (the tool's path) before including it.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace hs::testing {

inline std::string RunContentCheck(const std::string& folder, int& exitCode) {
    std::string cmd = std::string(HS_CONTENT_CHECK) + " " + folder + " 2>&1";
    exitCode = -1;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    exitCode = WEXITSTATUS(pclose(p));
    return out;
}

}  // namespace hs::testing
