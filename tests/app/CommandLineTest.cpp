// What the command line asks for, read without starting anything.
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace hs {
namespace {

// One line mixes both spellings of a value, as in --seed=42 and --data-dir /tmp/d, with bare flags
// between them.
TEST(CommandLine, OptionsTakeValuesAfterASpaceOrAnEqualsSign) {
    CommandLine line = CommandLine::Parse({"--headless", "--driver", "--seed=42", "--data-dir", "/tmp/d",
                                           "--settings=s.json", "--width", "800", "--height=600"});
    // Stops the test on a refused line, with the parser's reason, since the options would mean
    // nothing then.
    ASSERT_EQ(line.action, LaunchAction::Run) << line.error;
    const LaunchOptions& o = line.options;
    EXPECT_TRUE(o.isHeadless && o.isDriver);
    EXPECT_FALSE(o.isWindowed || o.isFullscreen);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);

    LaunchOptions defaults = CommandLine::Parse({}).options;
    EXPECT_FALSE(defaults.isHeadless || defaults.isDriver || defaults.seed || defaults.width);
    // This is 2^64 - 1, the largest unsigned 64-bit number. The refusal cases below use the number
    // one above it.
    EXPECT_EQ(CommandLine::Parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);

    // Both spellings must give the same action and the same folder.
    for (const auto& args : {std::vector<std::string_view>{"--keep-gl-programs", "kept"},
                             std::vector<std::string_view>{"--keep-gl-programs=kept"}}) {
        CommandLine keep = CommandLine::Parse(args);
        EXPECT_EQ(keep.action, LaunchAction::KeepGlPrograms) << keep.error;
        EXPECT_EQ(keep.options.glProgramFolder, "kept");
    }
}

// Arguments count from left to right. --version ends the reading before --bogus is reached, while
// --bogus in front is refused before --version is seen. A valid option ahead of --help does not
// get in its way.
TEST(CommandLine, HelpAndVersionActWhereTheyStand) {
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help"}).action, LaunchAction::Help);
    EXPECT_EQ(CommandLine::Parse({"-h"}).action, LaunchAction::Help);
    EXPECT_EQ(CommandLine::Parse({"--version", "--bogus"}).action, LaunchAction::Version);
    EXPECT_EQ(CommandLine::Parse({"--bogus", "--version"}).action, LaunchAction::Refuse);
    EXPECT_NE(CommandLine::Usage().find("--driver"), std::string::npos);
}

// Pairs each line with a text its error must contain. The three bad seeds fail in different ways:
// -3 has a sign, 7x has a trailing letter and 2^64 overflows. A value that is empty after the
// equals sign counts as missing, and a pair of options that exclude each other is refused even
// though each is valid alone.
TEST(CommandLine, BadLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string_view> args;
        std::string errorHas;
    } cases[] = {
        {{"--nope"}, "unknown option --nope"},
        {{"-x"}, "unknown option -x"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "7x"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--width", "wide"}, "--width needs a whole number of pixels from 320 to 16384, not 'wide'"},
        {{"--height", "100"}, "--height needs a whole number of pixels from 240"},
        {{"--headless", "--fullscreen"}, "--headless cannot be combined with --fullscreen"},
        {{"--fullscreen", "--windowed"}, "--windowed cannot be combined with --fullscreen"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--keep-gl-programs"}, "--keep-gl-programs needs a value"},
        {{"--keep-gl-programs", "d", "--windowed"}, "--keep-gl-programs cannot be combined"},
        {{"--headless", "--keep-gl-programs=d"}, "--keep-gl-programs cannot be combined"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its first argument, so each case needs at least one.
        SCOPED_TRACE(std::string(c.args[0]));
        CommandLine line = CommandLine::Parse(c.args);
        EXPECT_EQ(line.action, LaunchAction::Refuse);
        // A search rather than a comparison, so a case may give just part of a message, as the one
        // for --height does by stopping after the lower limit.
        EXPECT_NE(line.error.find(c.errorHas), std::string::npos) << line.error;
    }
}

}  // namespace
}  // namespace hs
