/*
 * Turns the command-line options and environment variables into the data, settings and cache
 * paths, and creates folders on request. Resolve only builds strings: a path not given goes
 * through BaseFolder, which tries the XDG variable, then the home folder, then a relative path.
 * EnsureFolder is the step that touches the disk.
 */
#include "engine/platform/Paths.hpp"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hs {
namespace {

// An XDG base variable counts only when it is set to an absolute path.
std::string XdgBase(const Paths::EnvLookup& env, const char* name) {
    const char* value = env(name);
    // An empty value fails the same test, since its first character is the terminator.
    if (!value || value[0] != '/') return {};
    return value;
}

std::string HomeFolder(const Paths::EnvLookup& env) {
    if (const char* home = env("HOME"); home && home[0] != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// An empty folder yields the bare name, not "/name", which would point at the root.
std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

// With no XDG variable and HOME=/home/a, ".config" becomes "/home/a/.config"; Resolve adds the
// application folder after it.
std::string BaseFolder(const Paths::EnvLookup& env, const char* xdgName, const char* homeRelative) {
    std::string base = XdgBase(env, xdgName);
    if (!base.empty()) return base;
    std::string home = HomeFolder(env);
    // Without any home the current folder is the last resort; it is at least visible to the user.
    return home.empty() ? std::string(homeRelative) : Join(home, homeRelative);
}

}  // namespace

const char* Paths::SystemEnv(const char* name) {
    return std::getenv(name);
}

Paths Paths::Resolve(const PathOptions& options, const EnvLookup& env) {
    Paths p;
    // A folder given by option is used exactly as it stands, without kAppFolder.
    p.dataDir = !options.dataDir.empty() ? options.dataDir
                                         : Join(BaseFolder(env, "XDG_DATA_HOME", ".local/share"), kAppFolder);
    p.settingsFile =
        !options.settingsFile.empty()
            ? options.settingsFile
            : Join(Join(BaseFolder(env, "XDG_CONFIG_HOME", ".config"), kAppFolder), kSettingsFileName);
    p.cacheDir = Join(BaseFolder(env, "XDG_CACHE_HOME", ".cache"), kAppFolder);
    return p;
}

std::string Paths::DataFile(std::string_view name) const {
    // Join would return the bare name here, and the file would land in the current folder.
    if (dataDir.empty()) return {};
    return Join(dataDir, name);
}

FolderResult Paths::EnsureFolder(const std::string& folder, std::string_view what, std::string_view remedy) {
    FolderResult r;
    if (folder.empty()) {
        r.error = "no " + std::string(what) + " is set";
        return r;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error in this query is not reported; creation is tried next and gives the reason.
    if (fs::is_directory(folder, ec)) {
        r.ok = true;
        return r;
    }
    fs::create_directories(folder, ec);
    // The second test catches a path that is still no folder although no error was set.
    if (ec || !fs::is_directory(folder)) {
        std::string reason = ec ? ec.message() : "a file of that name is in the way";
        r.error = "cannot create the " + std::string(what) + " '" + folder + "': " + reason +
                  (remedy.empty() ? std::string() : " (" + std::string(remedy) + ")");
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace hs
