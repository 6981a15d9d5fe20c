#pragma once
// Internal: the queue of one-shot delayed calls, ordered by due time on the scaled clock, then by the
// order they were asked for. A call holds its owner's id and dies with it; CancelInvoke bumps the owner's
// epoch so its queued calls are skipped when they come up.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Component.hpp"

namespace hs {

class InvokeQueue {
  public:
    struct Call {
        double due = 0;
        uint64_t sequence = 0;
        ObjectId owner;
        uint32_t epoch = 0;
        Component::Thunk thunk = nullptr;
        alignas(16) unsigned char data[16] = {};
    };

    void Schedule(Component& owner, Component::Thunk thunk, const void* data, size_t size, double due);
    void Cancel(Component& owner);
    // Runs every call due at `now`, including calls that those calls schedule for now or earlier.
    void RunDue(double now);
    void Clear();
    size_t size() const { return heap_.size(); }

  private:
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    std::priority_queue<Call, std::vector<Call>, Later> heap_;
    uint64_t sequence_ = 0;
};

}  // namespace hs
