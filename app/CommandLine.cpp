/*
 * Turns the program's arguments into one CommandLine value: an action, the options that go with
 * it, or a sentence saying why the line is refused. Parse walks the arguments once, splits each
 * option from its value, passes numbers through the helpers and stores what they accept, then
 * checks which options may stand together. The first problem ends the parse, so a user sees one
 * error at a time. The help text is written by hand and has to follow the options Parse knows.
 */
#include "app/CommandLine.hpp"

#include <charconv>

#include "engine/platform/Settings.hpp"

namespace hs {
namespace {

// True only when the whole text is one number that fits N. std::from_chars accepts no leading
// space or plus sign, and a minus sign only for signed types. `out` may have been written even
// when the result is false, so callers parse into a local first.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Reading stops at the first character that does not fit: '12px' yields 12 with `end` at the
    // 'p', and the second test refuses it.
    return ec == std::errc() && end == text.data() + text.size();
}

// A window dimension within the range the settings file accepts for it.
std::optional<std::string> ParseSize(std::string_view option, std::string_view text, const char* settingKey,
                                     std::optional<int>& out) {
    const SettingDef* def = Settings::Find(settingKey);
    int value = 0;
    // When the key has no definition, whatever fits an int passes, and the message below leaves
    // the range out.
    if (!ParseNumber(text, value) || (def && (value < def->minInt || value > def->maxInt))) {
        std::string range =
            def ? " from " + std::to_string(def->minInt) + " to " + std::to_string(def->maxInt) : "";
        return std::string(option) + " needs a whole number of pixels" + range + ", not '" +
               std::string(text) + "'";
    }
    // Written only once the value has passed, so a refused size leaves `out` as it was. Here
    // nullopt means success; a string is the error to show.
    out = value;
    return std::nullopt;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string_view>& args) {
    CommandLine line;
    LaunchOptions& o = line.options;
    // Returns a copy of the line, so a failing branch can end the parse in one statement. Options
    // read before the error stay filled in.
    auto refuse = [&](std::string error) {
        line.action = LaunchAction::Refuse;
        line.error = std::move(error);
        return line;
    };

    int given = 0;  // options, each with its value
    // `--seed 7` moves i by two, once when the value is taken and once here, but moves `given` by
    // one.
    for (size_t i = 0; i < args.size(); ++i, ++given) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Only the first '=' splits, so --data-dir=a=b gives the value 'a=b'.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        const bool takesValue = name == "--data-dir" || name == "--settings" || name == "--seed" ||
                                name == "--width" || name == "--height" || name == "--keep-gl-programs";
        if (inlineValue && !takesValue) return refuse("option " + std::string(name) + " takes no value");
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken even when it starts with a dash, so `--width -5` gets
                // as far as the size check and is answered with the accepted range.
                value = args[++i];
            } else {
                return refuse("option " + std::string(name) + " needs a value");
            }
            // Catches `--seed=` as well as an empty next argument. It also lets an empty folder
            // name stand for "not given" in the options that are plain strings.
            if (value.empty()) return refuse("option " + std::string(name) + " needs a value");
        }

        if (name == "--help" || name == "-h") {
            // Returns before the later arguments and the checks after the loop: `--help --bogus`
            // shows the help, while `--bogus --help` is refused.
            line.action = LaunchAction::Help;
            return line;
        } else if (name == "--version") {
            line.action = LaunchAction::Version;
            return line;
        } else if (name == "--headless") {
            o.isHeadless = true;
        } else if (name == "--driver") {
            o.isDriver = true;
        } else if (name == "--windowed") {
            o.isWindowed = true;
        } else if (name == "--fullscreen") {
            o.isFullscreen = true;
        } else if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--settings") {
            o.settingsFile = value;
        } else if (name == "--seed") {
            uint64_t seed = 0;
            if (!ParseNumber(value, seed))
                return refuse("--seed needs a whole number from 0 up, not '" + std::string(value) + "'");
            // Stored as an optional because 0 is a valid seed and must differ from no seed at all.
            o.seed = seed;
        } else if (name == "--width") {
            if (auto error = ParseSize(name, value, Settings::kWindowWidth, o.width)) return refuse(*error);
        } else if (name == "--height") {
            if (auto error = ParseSize(name, value, Settings::kWindowHeight, o.height)) return refuse(*error);
        } else if (name == "--keep-gl-programs") {
            o.glProgramFolder = value;
        } else if (arg.starts_with("-")) {
            return refuse("unknown option " + std::string(name));
        } else {
            return refuse("unexpected argument '" + std::string(arg) + "'");
        }
    }
    // These checks wait until the loop is done, so the order in which the options were typed does
    // not matter.
    if (o.isHeadless && (o.isWindowed || o.isFullscreen))
        return refuse(std::string("--headless cannot be combined with ") +
                      (o.isWindowed ? "--windowed" : "--fullscreen"));
    if (o.isWindowed && o.isFullscreen) return refuse("--windowed cannot be combined with --fullscreen");
    if (!o.glProgramFolder.empty()) {
        // Counts options, not arguments: `--keep-gl-programs DIR` is one, and giving it twice
        // makes two and is refused.
        if (given != 1) return refuse("--keep-gl-programs cannot be combined with other options");
        line.action = LaunchAction::KeepGlPrograms;
    }
    return line;
}

std::string CommandLine::Usage() {
    return "Usage: hearthside [options]\n"
           "\n"
           "Modes:\n"
           "  --headless          no window: null renderer, simulated audio, fixed 60 fps clock\n"
           "  --driver            read JSON commands on standard input, one a line; reply on standard\n"
           "                      output; the game advances only on \"step\" (logs go to standard error)\n"
           "  --windowed          play in a window (the default; overrides the settings file's\n"
           "                      fullscreen)\n"
           "  --fullscreen        play full screen (F11 switches while playing)\n"
           "  --width N           window width in pixels\n"
           "  --height N          window height in pixels\n"
           "\n"
           "Files and determinism:\n"
           "  --data-dir DIR      where saves, preferences and analytics go\n"
           "                      (default $XDG_DATA_HOME/hearthside or ~/.local/share/hearthside)\n"
           "  --settings FILE     settings file\n"
           "                      (default $XDG_CONFIG_HOME/hearthside/settings.json)\n"
           "  --seed N            seed of the shared random generator (with --headless: a repeatable run)\n"
           "\n"
           "  --keep-gl-programs DIR\n"
           "                      build every graphics program in a hidden window, keep them in DIR\n"
           "                      and exit (a first start does this by itself)\n"
           "\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n"
           "\n"
           "Example: hearthside --headless --driver\n"
           "  {\"cmd\": \"step\", \"seconds\": 2}\n"
           "  {\"cmd\": \"tree\"}\n"
           "  {\"cmd\": \"quit\"}\n";
}

}  // namespace hs
