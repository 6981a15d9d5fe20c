/*
 * Holds the process's one Platform and brings its parts up in a fixed order. The constructor makes
 * and locks the data folder, reads the settings, configures the ads from them and loads the
 * preferences. If another process holds the folder, preferences and analytics are replaced by
 * default-constructed ones and nothing is loaded.
 */
#include "engine/platform/Platform.hpp"

#include "engine/core/Log.hpp"

namespace hs {
namespace {

std::unique_ptr<Platform>& Instance() {
    static std::unique_ptr<Platform> instance;
    return instance;
}

}  // namespace

// The reference dangles after a later Start or Reset, so do not keep it across those calls.
Platform& Platform::Get() {
    std::unique_ptr<Platform>& instance = Instance();
    if (!instance) {
        Log::Info("platform: not started; running in memory only, nothing is saved");
        instance = std::make_unique<Platform>(Paths::None());
    }
    return *instance;
}

Platform& Platform::Start(const Paths& paths) {
    // The old platform lets go of its data folder before the new one takes it.
    Instance().reset();
    // make_unique runs before the assignment frees an old instance; without the reset above, both
    // would exist at once.
    Instance() = std::make_unique<Platform>(paths);
    return *Instance();
}

void Platform::Reset() {
    Instance().reset();
}

Platform::Platform(const Paths& paths)
    : paths_(paths),
      preferences_(paths.DataFile(PreferenceStore::kFileName)),
      analytics_(paths.DataFile(Analytics::kFileName)),
      application_(paths.DataDir()) {
    if (paths_.HasDataDir()) {
        FolderResult made = paths_.EnsureDataDir();
        // A failed folder does not stop construction: the lock is skipped and the settings are
        // still read.
        if (!made.ok) {
            dataFolderError = made.error;
            Log::Error("platform: " + made.error);
        } else {
            TakeDataFolder();
        }
    }
    if (!paths_.SettingsFile().empty()) settings_.LoadFile(paths_.SettingsFile());
    ads_.Configure(settings_);
    if (IsDataFolderInUse()) {
        // Another game owns the folder: this one must not write a byte of it.
        preferences_ = PreferenceStore();
        analytics_ = Analytics();
        return;
    }
    preferences_.Load();
}

// Only a lock held elsewhere makes the constructor replace the stores; after another lock failure
// they keep their file paths.
void Platform::TakeDataFolder() {
    if (!dataFolderLock.Acquire(paths_.DataDir())) {
        dataFolderError = dataFolderLock.Error();
        if (dataFolderLock.IsHeldElsewhere()) {
            Log::Error("platform: " + dataFolderLock.Error() + "; this one saves nothing there");
        } else {
            // Without a lock file the folder is likely read-only; each write reports its own failure.
            Log::Warning("platform: " + dataFolderLock.Error());
        }
        return;
    }
    // Runs only with the lock held, since a temporary file could otherwise belong to another
    // process's save in progress.
    if (size_t removed = dataFolderLock.RemoveStaleTempFiles())
        Log::Info("platform: removed " + std::to_string(removed) + " temporary file(s) of interrupted saves");
}

int Platform::GraphicsMemoryMB() const {
    // Presence alone decides, so a setting of 0 is returned as 0.
    if (std::optional<int> set = settings_.FindInt(Settings::kDeviceGraphicsMemoryMB)) return *set;
    return rendererGraphicsMemoryMB.value_or(kAssumedGraphicsMemoryMB);
}

bool Platform::SaveSettings() {
    if (paths_.SettingsFile().empty()) return true;
    return settings_.SaveFile(paths_.SettingsFile());
}

// Saves preferences only; changed settings need SaveSettings.
void Platform::Shutdown() {
    preferences_.SaveIfChanged();
}

}  // namespace hs
