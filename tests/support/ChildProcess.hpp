#pragma once
// The program itself as a child process: run hearthside with arguments and standard input, collect its
// standard output, standard error and exit code; split driver replies into JSON lines. Header-only; the
// test defines HS_HEARTHSIDE (the program's path) before including it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestResets.hpp"

namespace hs::testing {

using nlohmann::json;

struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs hearthside with `args`, feeds it `input` and collects what it writes. The input is small, so
// writing all of it before reading cannot block on a full pipe.
inline ChildRun RunHearthside(const std::vector<std::string>& args, const std::string& input = {},
                              bool withoutDisplay = false) {
    const std::string errFile = TempDir("driver-stderr") + "/stderr.txt";
    // What a windowed run keeps (the GL driver's linked programs) goes to the test's folders, not the user's.
    const std::string cacheDir = TempDir("driver-cache");
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]), close(err);
        setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
        if (withoutDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        std::vector<char*> argv{const_cast<char*>(HS_HEARTHSIDE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(HS_HEARTHSIDE, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    ChildRun run;
    for (size_t done = 0; done < input.size();) {
        ssize_t n = write(in[1], input.data() + done, input.size() - done);
        if (n <= 0) break;  // the child may end before reading everything
        done += static_cast<size_t>(n);
    }
    close(in[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof(buffer))) > 0;)
        run.out.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errIn(errFile);
    std::stringstream errText;
    errText << errIn.rdbuf();
    run.err = errText.str();
    return run;
}

inline std::vector<json> ReplyLines(const std::string& out) {
    std::vector<json> replies;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        json reply = json::parse(line, nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.contains("ok")) << "not a reply: " << line;
        replies.push_back(reply);
    }
    return replies;
}

}  // namespace hs::testing
