#pragma once
// Scene loads by build index or name. Every load replaces the current scene; objects marked to survive
// stay in the persistent scene. A synchronous load is applied at the end of the frame it was asked in. An
// asynchronous load returns an operation whose progress rises over a few frames; the scene replaces the
// current one at the end of the frame its progress reaches 1 (isDone is true from then on). While it is
// under way the source prepares the scene a piece a frame (SceneSource::Prepare), and the progress up to
// 0.9 is the share of that work done, so a loading bar shows the real load; the build itself is the last
// step.
// The scenes themselves are built by a SceneSource (the data reader), so this module stays format-free.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class Scene;

struct BuildEntry {
    int index = -1;  // -1 for scenes loaded by name only
    std::string name;
    std::string file;  // content path of the scene file
};

class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // Fills `scene` (not live yet) from the entry's file; false when the file cannot be built (already
    // logged).
    virtual bool Build(const BuildEntry& entry, Scene& scene) = 0;
    // Does one piece of the work a later Build of the entry needs (reading files, making what the scene
    // copies), so an asynchronous load spreads it over frames; returns the share of it done so far, 0..1,
    // and 1 once nothing is left. The default has nothing to do ahead.
    virtual float Prepare(const BuildEntry& entry) {
        (void)entry;
        return 1.0f;
    }
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // When false, the load waits at 0.9 until it is set true again.
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool isDone_ = false;
};

class SceneManager {
  public:
    void SetBuildTable(std::vector<BuildEntry> entries);
    const std::vector<BuildEntry>& buildTable() const { return table_; }
    void SetSource(SceneSource* source) { source_ = source; }

    // False (and a warning naming it) when the build table has no such scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene* GetActiveScene() const;
    std::optional<BuildEntry> Find(int buildIndex) const;
    std::optional<BuildEntry> Find(std::string_view name) const;

    // Frame hooks, called by the runtime.
    void AdvanceAsync();
    void ApplyPendingLoad();
    // Builds the scene and makes it the current one now (start-up, tests).
    bool LoadNow(const BuildEntry& entry);

  private:
    struct Pending {
        BuildEntry entry;
        std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
        int framesLeft = 0;
        bool isPrepared = false;
    };
    std::vector<BuildEntry> table_;
    SceneSource* source_ = nullptr;
    std::optional<Pending> sync_;
    std::vector<Pending> async_;
};

}  // namespace hs
