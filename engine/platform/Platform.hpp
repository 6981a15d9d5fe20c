#pragma once
// The platform of the running process: its paths, settings, the engine's preference store, the analytics
// client, application facts and the link opener. This header is the module's public face.
//
// Rules:
// - One instance per process. app/ calls Start once with the paths from its command line, before any
//   game code runs; Get returns that instance. Get before Start makes an in-memory platform (no data
//   folder, default settings, nothing written), so tests and tools never touch the user's folders.
// - Start creates the data folder (a failure is logged as an error naming the folder and kept in
//   DataFolderError; the game still runs, and each later write reports its own failure), takes the
//   folder's lock (DataFolderLock), reads the settings file and loads the preference store. Analytics is
//   not initialised: the game does that.
// - When another process holds the data folder, IsDataFolderInUse is true and DataFolderError names it;
//   the preference store and analytics then live in memory only, so this process writes nothing there.
//   The application decides whether to end (it does).
// - Everything here is used from the main thread only, like the rest of the runtime.
// - Shutdown saves preference changes not saved yet; Reset drops the instance (tests).
// - Graphics memory: the deviceGraphicsMemoryMB setting when present, else what the renderer reported,
//   else kAssumedGraphicsMemoryMB (headless runs have no renderer to ask).
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AdServices.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/LinkOpener.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Settings.hpp"

namespace hs {

class Platform {
  public:
    static constexpr int kAssumedGraphicsMemoryMB = 1024;

    static Platform& Get();
    // Replaces any platform with one over `paths` and returns it.
    static Platform& Start(const Paths& paths);
    static void Reset();

    explicit Platform(const Paths& paths);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const Paths& paths() const { return paths_; }
    Settings& settings() { return settings_; }
    // Writes the settings to their file (nothing for an in-memory platform); false when that failed.
    bool SaveSettings();
    PreferenceStore& preferences() { return preferences_; }
    Analytics& analytics() { return analytics_; }
    Application& application() { return application_; }
    LinkOpener& links() { return links_; }
    AdServices& ads() { return ads_; }

    // Empty, or the sentence saying why the data folder could not be made.
    const std::string& DataFolderError() const { return dataFolderError; }
    // Another running game holds the data folder.
    bool IsDataFolderInUse() const { return dataFolderLock.IsHeldElsewhere(); }

    void SetRendererGraphicsMemoryMB(std::optional<int> megabytes) { rendererGraphicsMemoryMB = megabytes; }
    int GraphicsMemoryMB() const;
    const std::string& DeviceModel() const { return settings_.GetText(Settings::kDeviceModel); }

    void Shutdown();

  private:
    void TakeDataFolder();

    Paths paths_;
    DataFolderLock dataFolderLock;  // before the stores, so it is released after their last write
    Settings settings_;
    PreferenceStore preferences_;
    Analytics analytics_;
    Application application_;
    LinkOpener links_;
    AdServices ads_;
    std::string dataFolderError;
    std::optional<int> rendererGraphicsMemoryMB;
};

}  // namespace hs
