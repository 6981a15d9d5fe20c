/*
 * Holds delayed calls in a heap and runs those that are due. Cancel does not search the heap; it
 * makes queued entries stale, and RunDue drops them when they reach the top.
 */
#include "engine/core/InvokeQueue.hpp"

#include <cstring>

#include "engine/core/Runtime.hpp"

namespace hs {

void InvokeQueue::Schedule(Component& owner, Component::Thunk thunk, const void* data, size_t size,
                           double due) {
    Call call;
    call.due = due;
    call.sequence = sequence_++;
    call.owner = owner.Id();
    call.epoch = owner.invokeEpoch_;
    call.thunk = thunk;
    // The argument is copied as raw bytes, so it must be trivially copyable and fit the 16 bytes
    // of data.
    std::memcpy(call.data, data, size);
    ++owner.pendingInvokes_;
    heap_.push(call);
}

void InvokeQueue::Cancel(Component& owner) {
    ++owner.invokeEpoch_;
    owner.pendingInvokes_ = 0;
}

void InvokeQueue::RunDue(double now) {
    while (!heap_.empty() && heap_.top().due <= now) {
        // Copied and popped before the thunk runs, because the thunk may schedule more calls and
        // reorder the heap.
        Call call = heap_.top();
        heap_.pop();
        auto* owner = static_cast<Component*>(ResolveObject(call.owner));
        if (!owner || owner->isDestroyed_ || owner->invokeEpoch_ != call.epoch) continue;
        --owner->pendingInvokes_;
        call.thunk(owner, call.data);
    }
}

void InvokeQueue::Clear() {
    heap_ = {};
}

}  // namespace hs
