/*
 * Turns load requests into a scene swap in two stages: a request only looks up its build entry and
 * queues it, and ApplyPendingLoad does the swap later. AdvanceAsync raises the progress of queued
 * asynchronous loads and moves a ready one into sync_, the single slot that ApplyPendingLoad
 * empties through LoadNow. Synchronous requests write that slot directly, so the last one made
 * before it is emptied wins.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {
namespace {
// An asynchronous load rises through these steps, one a frame, then completes.
constexpr float kAsyncSteps[] = {0.1f, 0.3f, 0.6f, 0.9f};
constexpr int kAsyncFrames = sizeof(kAsyncSteps) / sizeof(kAsyncSteps[0]);
}  // namespace

void SceneManager::SetBuildTable(std::vector<BuildEntry> entries) {
    table_ = std::move(entries);
}

std::optional<BuildEntry> SceneManager::Find(int buildIndex) const {
    for (auto& e : table_) {
        // Index -1 marks scenes loaded by name only, so asking for it finds nothing; of duplicate
        // indexes the first wins.
        if (e.index == buildIndex && buildIndex >= 0) return e;
    }
    return std::nullopt;
}

std::optional<BuildEntry> SceneManager::Find(std::string_view name) const {
    for (auto& e : table_) {
        if (e.name == name) return e;
    }
    return std::nullopt;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto entry = Find(buildIndex);
    if (!entry) {
        Log::Warning("Scene with build index " + std::to_string(buildIndex) + " is not in the build table.");
        return false;
    }
    // The pending load holds a copy of the entry, so a later SetBuildTable does not affect it.
    sync_ = Pending{*entry, nullptr, 0};
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto entry = Find(name);
    if (!entry) {
        Log::Warning("Scene '" + std::string(name) + "' is not in the build table.");
        return false;
    }
    sync_ = Pending{*entry, nullptr, 0};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto entry = Find(buildIndex);
    if (!entry) {
        Log::Warning("Scene with build index " + std::to_string(buildIndex) + " is not in the build table.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    async_.push_back(Pending{*entry, op, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto entry = Find(name);
    if (!entry) {
        Log::Warning("Scene '" + std::string(name) + "' is not in the build table.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    async_.push_back(Pending{*entry, op, 0});
    return op;
}

Scene* SceneManager::GetActiveScene() const {
    return &Runtime::Get().currentScene();
}

void SceneManager::AdvanceAsync() {
    for (auto& p : async_) {
        // isPrepared latches, so Prepare is not called again once it has returned 1.
        const float prepared =
            p.isPrepared || !source_ ? 1.0f : std::clamp(source_->Prepare(p.entry), 0.0f, 1.0f);
        p.isPrepared = prepared >= 1.0f;
        // framesLeft counts up: 0 to 3 pick the steps 0.1, 0.3, 0.6 and 0.9, and 4 means the
        // pacing is over. With half the preparation done, progress is held to 0.45 even then.
        if (p.framesLeft < kAsyncFrames || !p.isPrepared) {
            // The fixed steps pace a load that has little to prepare; the preparation paces a large one.
            const float step = kAsyncSteps[std::min(p.framesLeft, kAsyncFrames - 1)];
            p.op->progress_ = std::max(p.op->progress_, std::min(step, 0.9f * prepared));
            if (p.framesLeft < kAsyncFrames) ++p.framesLeft;
        } else if (p.op->allowSceneActivation && !sync_) {
            // The first asynchronous load that is ready becomes this frame's load.
            p.op->progress_ = 1.0f;
            // The copy shares op, so ApplyPendingLoad can still mark it done; a second ready load
            // waits until sync_ is free again.
            sync_ = p;
            // One past kAsyncFrames marks the entry for removal after the loop, since erasing here
            // would break the iteration.
            p.framesLeft = kAsyncFrames + 1;
        }
    }
    std::erase_if(async_, [](const Pending& p) { return p.framesLeft > kAsyncFrames; });
}

void SceneManager::ApplyPendingLoad() {
    if (!sync_) return;
    Pending p = std::move(*sync_);
    // Emptied before LoadNow, so a load requested during the swap stays queued for the next call.
    sync_.reset();
    // A synchronous load replaces whatever asynchronous loads were still on their way.
    if (!p.op) async_.clear();
    LoadNow(p.entry);
    if (p.op) p.op->isDone_ = true;
}

bool SceneManager::LoadNow(const BuildEntry& entry) {
    auto scene = std::make_unique<Scene>(entry.index, entry.name, false);
    scene->file = entry.file;
    if (!source_) {
        Log::Error("No scene source: cannot load scene '" + entry.name + "'.");
        return false;
    }
    if (!source_->Build(entry, *scene)) {
        Log::Error("Scene '" + entry.name + "' could not be built; it loads empty.");
    }
    Runtime::Get().ReplaceCurrentScene(std::move(scene));
    return true;
}

}  // namespace hs
