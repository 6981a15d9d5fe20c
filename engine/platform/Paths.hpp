#pragma once
// Where the game keeps its files. The persistent data folder holds everything the game writes (the player's
// state, the engine's preference store, analytics, downloads); the settings file holds the addresses, device
// overrides and window options.
//
// Rules:
// - Data folder: `--data-dir DIR` when given, else `$XDG_DATA_HOME/hearthside`, else
// `~/.local/share/hearthside`.
// - Settings file: `--settings FILE` when given, else `$XDG_CONFIG_HOME/hearthside/settings.json`, else
//   `~/.config/hearthside/settings.json`.
// - Cache folder (what the game can make again, such as the GL driver's linked programs):
//   `$XDG_CACHE_HOME/hearthside`, else `~/.cache/hearthside`. `--data-dir` does not move it, so runs with a
//   fresh data folder (tests, benchmarks) still find what earlier runs made.
// - An XDG variable that is empty or not an absolute path is ignored, as the XDG base-directory rules say.
//   The home folder is `$HOME`, else the password database's entry for the user.
// - Nothing is created when paths are resolved; writers call EnsureDataDir first, which creates the folder
//   with its parents and names the folder and the system's reason when it cannot.
// - An empty data folder means "in memory only": nothing is written (tests and a process without a platform).
#include <functional>
#include <string>
#include <string_view>

namespace hs {

// What the command line gave; empty means not given.
struct PathOptions {
    std::string dataDir;
    std::string settingsFile;
};

struct FolderResult {
    bool ok = false;
    std::string error;  // a sentence naming the folder and the reason; empty on success
};

class Paths {
  public:
    static constexpr const char* kAppFolder = "hearthside";
    static constexpr const char* kSettingsFileName = "settings.json";

    // Reads an environment variable; null when unset. Tests pass their own.
    using EnvLookup = std::function<const char*(const char* name)>;
    static const char* SystemEnv(const char* name);

    static Paths Resolve(const PathOptions& options, const EnvLookup& env = SystemEnv);
    // In memory only: no data folder, no settings file.
    static Paths None() { return Paths(); }

    const std::string& DataDir() const { return dataDir; }
    const std::string& SettingsFile() const { return settingsFile; }
    // Empty for an in-memory platform.
    const std::string& CacheDir() const { return cacheDir; }
    bool HasDataDir() const { return !dataDir.empty(); }
    // The full path of a file in the data folder; empty when there is no data folder.
    std::string DataFile(std::string_view name) const;

    FolderResult EnsureDataDir() const { return EnsureFolder(dataDir); }
    // Makes `folder` where it is missing. A failure names it as `what` and says `remedy` after the cause.
    static FolderResult EnsureFolder(
        const std::string& folder, std::string_view what = "data folder",
        std::string_view remedy = "choose another with --data-dir or XDG_DATA_HOME");

  private:
    std::string dataDir;
    std::string settingsFile;
    std::string cacheDir;
};

}  // namespace hs
