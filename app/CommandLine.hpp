#pragma once
// The program's command line: what a user may type and what it asks for. Parsing does nothing but read
// the arguments, so --help and --version cost nothing and a bad line is refused before anything starts.
//
// Options take their value as the next argument or after '=' (--seed 7, --seed=7). --help and --version
// act where they stand; an unknown option, a missing or malformed value, or options that exclude each
// other (--headless with --windowed or --fullscreen, --windowed with --fullscreen, --keep-gl-programs
// with anything else) fail with a sentence for the user (exit code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct LaunchOptions {
    bool isHeadless = false;
    bool isDriver = false;
    bool isWindowed = false;
    bool isFullscreen = false;
    std::string dataDir;       // empty: the default data folder
    std::string settingsFile;  // empty: the default settings file
    std::optional<uint64_t> seed;
    std::optional<int> width;  // window size in screen points
    std::optional<int> height;
    std::string glProgramFolder;  // --keep-gl-programs: where the built programs go
};

// KeepGlPrograms: build every graphics program in a hidden window, keep the binaries, and exit (the game
// runs itself so on a first start; see Backends.hpp).
enum class LaunchAction { Run, Help, Version, KeepGlPrograms, Refuse };

struct CommandLine {
    LaunchAction action = LaunchAction::Run;
    LaunchOptions options;
    std::string error;  // why the line was refused

    static CommandLine Parse(const std::vector<std::string_view>& args);
    static std::string Usage();
};

}  // namespace hs
