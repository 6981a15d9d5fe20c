// The program itself as a child process: the command line, and driver mode over standard input and output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using nlohmann::json;

using ::hs::testing::ChildRun;
using ::hs::testing::ReplyLines;
using ::hs::testing::RunHearthside;

// Appends a data folder and a settings file under one directory from TempDir, after the caller's
// own options. The shared-folder test calls this once and reuses the result, because its processes
// must all name the same folder.
std::vector<std::string> Isolated(std::vector<std::string> args) {
    std::string dir = ::hs::testing::TempDir("driver-process");
    args.insert(args.end(), {"--data-dir", dir + "/data", "--settings", dir + "/settings.json"});
    return args;
}

TEST(DriverProcess, HeadlessDriverAnswersEveryLineInOrderAndStopsAtQuit) {
    // Eight lines go in and six replies are due. The blank line gets none, and the step after quit
    // is not read. The reply indexes below follow from that: 0 step, 1 the bad line, 2 state, 3
    // tree, 4 log, 5 quit.
    const std::string input =
        "{\"cmd\": \"step\", \"frames\": 2}\n"
        "this is not json\n"
        "\n"
        "{\"cmd\": \"state\"}\r\n"
        "{\"cmd\": \"tree\"}\n"
        "{\"cmd\": \"log\"}\n"
        "{\"cmd\": \"quit\"}\n"
        "{\"cmd\": \"step\", \"frames\": 1}\n";
    ChildRun run = RunHearthside(Isolated({"--headless", "--driver", "--seed", "7"}), input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> replies = ReplyLines(run.out);
    // This is an ASSERT because the lines below index up to replies[5] and must not run on a
    // shorter list.
    ASSERT_EQ(replies.size(), 6u) << "blank lines get no reply; nothing after quit is read:\n" << run.out;
    EXPECT_EQ(replies[0]["ok"], true);
    EXPECT_EQ(replies[0]["frame"], 2);
    EXPECT_EQ(replies[1]["ok"], false);
    EXPECT_TRUE(replies[2]["scene"].is_object()) << "a line ending in CR reads as the same command";
    EXPECT_TRUE(replies[3]["objects"].is_array());
    EXPECT_TRUE(replies[4]["lines"].is_array());
    EXPECT_EQ(replies[5], json::parse(R"({"ok": true})"));
}

TEST(DriverProcess, TheEndOfInputEndsTheProcessAndLogsStayOffStandardOutput) {
    // The input has no quit and no final newline, so both the last command and the end of the
    // session depend on how the end of input is treated.
    ChildRun run = RunHearthside(Isolated({"--driver", "--headless"}), "{\"cmd\": \"step\", \"frames\": 1}");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> replies = ReplyLines(run.out);
    ASSERT_EQ(replies.size(), 1u) << "a last line without a newline is still a command";
    EXPECT_EQ(replies[0]["frame"], 1);

    // Without --headless and with no display the program says why on standard error, and how to run
    // headless, and writes nothing on standard output.
    run = RunHearthside(Isolated({"--driver"}), "{\"cmd\": \"log\"}\n", /*withoutDisplay=*/true);
    // The exit codes tell failures apart: 1 here for a missing display, 2 for a bad command line
    // and 3 for a data folder already in use.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_TRUE(ReplyLines(run.out).empty()) << run.out;
}

TEST(DriverProcess, VersionAndHelpPrintAndExitWithoutStarting) {
    // The data folder is named on the command line so that the test knows where one would have
    // appeared and can check for it at the end.
    const std::string dir = ::hs::testing::TempDir("driver-version");
    ChildRun run = RunHearthside({"--version", "--data-dir", dir + "/data"});
    EXPECT_EQ(run.exitCode, 0);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(run.out.rfind("hearthside ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");

    run = RunHearthside({"--help", "--data-dir", dir + "/data"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--driver", "--data-dir", "--settings", "--seed", "--windowed",
                               "--fullscreen", "--width", "--height", "--version"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::ifstream(dir + "/data").good()) << "nothing is started, so no data folder is made";
}

TEST(DriverProcess, ABadCommandLineExitsWithCodeTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the expected message. It is looked up with find, so the wording around it
        // may change without breaking the case.
        std::string errorHas;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "many"}, "--seed needs a whole number"},
        {{"--width", "10"}, "--width needs a whole number of pixels from 320"},
        {{"--headless", "--windowed"}, "cannot be combined"},
        {{"level3"}, "unexpected argument 'level3'"},
    };
    for (const Case& c : cases) {
        // Reads args[0], so a new case needs at least one argument.
        SCOPED_TRACE(c.args[0]);
        ChildRun run = RunHearthside(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.errorHas), std::string::npos) << run.err;
        // Standard output carries driver replies, so even a refused start must leave it empty for
        // whoever parses it.
        EXPECT_EQ(run.out, "");
    }
}

// A fixed seed and the same input script give the same game, reply for reply, run after run: through the
// story, the privacy policy, the main menu (whose rate-us chance draws on the shared generator), both modes'
// level selections and into the first level.
TEST(DriverProcess, ASeededScriptPlaysTheSameGameEveryRun) {
    // Seventeen commands, each with one reply. The state command is the fourteenth, hence
    // runs[0][13] below. Inserting or removing a line means updating both that index and the count
    // of 17.
    const std::string script =
        "{\"cmd\": \"step\", \"seconds\": 2}\n"
        "{\"cmd\": \"tap\", \"binding\": \"CutSceneScript.SkipButton(1)\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 3}\n"
        "{\"cmd\": \"tap\", \"binding\": \"UIManager.PolicyAccepted()\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1}\n"
        "{\"cmd\": \"tap\", \"binding\": \"MainMenu.ChefMode()\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1}\n"
        "{\"cmd\": \"tap\", \"binding\": \"UIManager.SwitchMenu(MainMenu)\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1}\n"
        "{\"cmd\": \"tap\", \"binding\": \"MainMenu.MommyMode()\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 1}\n"
        "{\"cmd\": \"tap\", \"binding\": \"LevelSelectionMenu.OnLevelButtonPress(0)\"}\n"
        "{\"cmd\": \"step\", \"seconds\": 3}\n"
        "{\"cmd\": \"state\"}\n"
        "{\"cmd\": \"events\"}\n"
        "{\"cmd\": \"buttons\"}\n"
        "{\"cmd\": \"quit\"}\n";
    std::vector<std::vector<json>> runs;
    for (int run = 0; run < 2; ++run) {
        ChildRun child = RunHearthside(Isolated({"--headless", "--driver", "--seed", "11"}), script);
        // Stops the test on a failed child, so both entries of runs exist by the time they are
        // indexed after the loop.
        ASSERT_EQ(child.exitCode, 0) << child.err;
        runs.push_back(ReplyLines(child.out));
    }
    ASSERT_EQ(runs[0].size(), 17u);
    for (const json& reply : runs[0]) EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(runs[0][13]["scene"]["index"], 2) << "level 1 of the mom mode is a house level";
    // Compares the complete reply lists, so a difference in one frame number, event or button
    // between the two runs is enough to fail.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(DriverProcess, AnOverlongLineIsRefusedAndTheSessionGoesOn) {
    // The limit is 1048576 bytes, which is 1 << 20. The first line carries 3 << 20 bytes of text
    // and the second 2 << 20 opening brackets. The second must fail for its length and not its
    // nesting, so the length has to be checked before parsing.
    const std::string input = "{\"cmd\": \"tree\", \"path\": \"" + std::string(3u << 20, 'x') + "\"}\n" +
                              std::string(2u << 20, '[') + "\n" + "{\"cmd\": \"step\", \"frames\": 1e400}\n" +
                              "{\"cmd\": \"step\", \"frames\": 1}\n";
    ChildRun run = RunHearthside(Isolated({"--headless", "--driver"}), input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> replies = ReplyLines(run.out);
    ASSERT_EQ(replies.size(), 4u) << run.out;
    EXPECT_EQ(replies[0]["error"], "the line is longer than 1048576 bytes; it was skipped");
    EXPECT_EQ(replies[1]["error"], "the line is longer than 1048576 bytes; it was skipped");
    EXPECT_NE(replies[2]["error"].get<std::string>().find("number overflow"), std::string::npos)
        << replies[2];
    // Frame 1 shows that the three refused lines ran no frames and that reading resumed at the
    // right line.
    EXPECT_EQ(replies[3]["frame"], 1);
}

TEST(DriverProcess, ASecondGameOnTheSameDataFolderSaysWhoHasItAndEnds) {
    const std::vector<std::string> args = Isolated({"--headless", "--driver"});
    // The first game has to stay alive while the second one starts, so it is forked by hand with
    // open pipes. The parent writes commands to in[1] and reads replies from out[0].
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The child must drop its copy of in[1] in particular. While any write end stays open, its
        // standard input never reaches the end, and it would not stop when the parent closes the
        // pipe.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        // argv holds pointers into the strings of args, which stay alive up to execv. The list
        // must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(HS_HEARTHSIDE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(HS_HEARTHSIDE, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream flushing that this
        // copy of the test process would otherwise run a second time.
        _exit(127);
    }
    close(in[0]);
    // Without this the parent would hold a write end of the reply pipe itself, and the read below
    // would block for good if the child died before replying.
    close(out[1]);
    // Its first reply shows it has started and holds the folder.
    const std::string step = "{\"cmd\": \"step\", \"frames\": 1}\n";
    ASSERT_EQ(write(in[1], step.data(), step.size()), static_cast<ssize_t>(step.size()));
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }

    ChildRun second = RunHearthside(args, step);
    EXPECT_EQ(second.exitCode, 3);
    // execv keeps the process id, so the value fork returned is the one the message must name.
    EXPECT_NE(second.err.find("another Hearthside (process " + std::to_string(first) + ") is running"),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(second.out.empty());

    // Closing the write end is what tells the first game to finish. Waiting before closing would
    // hang, since the game would still be waiting for input.
    close(in[1]);
    close(out[0]);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(RunHearthside(args, step).exitCode, 0) << "the folder is free once the first has ended";
}

}  // namespace
}  // namespace hs
