#pragma once
// Internal: keeps every running routine in a slot pool and the lists of what each waits for. Queue entries
// carry the slot's generation, so a stopped routine's entries are skipped when they come up.
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Routine.hpp"

namespace hs {

class Component;

class RoutineScheduler {
  public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    void ResumeDue(int frame, double scaledNow, double realNow);
    void Clear();
    size_t running() const { return running_; }

    // Called by the awaitables while a routine suspends.
    static RoutineState* Current(Routine::Handle h) { return h.promise().state; }
    void Park(RoutineState& state);

  private:
    struct Entry {
        double due;
        uint64_t sequence;
        uint32_t slot;
        uint32_t generation;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    RoutineState* Lookup(uint32_t slot, uint32_t generation);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Flush();

    std::vector<std::unique_ptr<RoutineState>> pool_;
    std::vector<uint32_t> free_;
    std::vector<Entry> frameWaiters_;
    std::vector<Entry> deferredScaled_, deferredReal_, scaledPush_, realPush_;
    std::vector<Entry> conditionWaiters_;
    std::priority_queue<Entry, std::vector<Entry>, Later> scaled_, realtime_;
    uint64_t sequence_ = 0;
    size_t running_ = 0;
    bool resuming_ = false;
};

}  // namespace hs
