/*
 * Runs coroutines on behalf of components. Start moves a routine into a pooled state and resumes
 * it at once; ResumeDue later resumes the ones whose wait is over. An awaitable only records on
 * the shared state which handle to resume and what it waits for, and once control is back in
 * Resume, Park turns that record into an entry in the matching list. Finish destroys the coroutine
 * and gives its slot back under a new generation.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight to the parent that awaited it. Only the outermost
    // one has no continuation, so only its end marks the state done, which Resume checks
    // afterwards.
    if (p.continuation) return p.continuation;
    if (p.state) p.state->isDone = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child shares its parent's state, so a wait at any depth parks the whole chain under one
    // slot. Returning the child's handle starts it immediately.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

namespace {
RoutineState* StateOf(Routine::Handle h) {
    return h.promise().state;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = StateOf(h);
    s->leaf = h;
    s->wait = WaitKind::Frame;
}

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = StateOf(h);
    s->leaf = h;
    s->wait = WaitKind::Seconds;
    // The due time is fixed here: a 2 second wait begun at scaled time 10 is due at 12, however
    // timeScale changes meanwhile.
    s->until = Runtime::Get().time.scaledTime + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = StateOf(h);
    s->leaf = h;
    s->wait = WaitKind::Realtime;
    s->until = Runtime::Get().time.unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = StateOf(h);
    s->leaf = h;
    s->wait = WaitKind::Condition;
    s->condition = condition;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) return {};
    if (!owner.isActiveAndEnabled()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner.gameObject() ? owner.gameObject()->name : std::string("?")) + "' is inactive!");
        return {};
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        pool_.push_back(std::make_unique<RoutineState>());
        // The size after the push is the index plus one, so slot 0 never names a routine and
        // Lookup can reject it.
        slot = static_cast<uint32_t>(pool_.size());  // slots start at 1
        pool_.back()->generation = 1;
    }
    RoutineState& s = *pool_[slot - 1];
    s.slot = slot;
    s.root = routine.Release();
    s.root.promise().state = &s;
    s.leaf = s.root;
    s.wait = WaitKind::None;
    s.owner = owner.Id();
    s.isDone = false;
    s.isRunning = false;
    s.isStopRequested = false;
    ++running_;
    RoutineHandle handle{slot, s.generation};
    // The handle is listed before the first resume because the routine may end during it, and
    // Finish must then find the handle to remove. The caller in that case gets a handle that
    // Lookup already rejects.
    owner.routines_.push_back(handle);
    Resume(s);
    return handle;
}

RoutineState* RoutineScheduler::Lookup(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot > pool_.size()) return nullptr;
    RoutineState* s = pool_[slot - 1].get();
    return s->generation == generation && s->root ? s : nullptr;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = WaitKind::None;
    s.isRunning = true;
    s.leaf.resume();
    s.isRunning = false;
    // A stop requested from inside the running routine is carried out here, since a coroutine
    // frame must not be destroyed while it is executing.
    if (s.isDone || s.isStopRequested) {
        Finish(s);
        return;
    }
    Park(s);
}

void RoutineScheduler::Park(RoutineState& s) {
    // The sequence number breaks ties between equal due times, so routines due at the same moment
    // resume in the order they parked.
    Entry e{s.until, sequence_++, s.slot, s.generation};
    switch (s.wait) {
        case WaitKind::Frame:
            // A frame wait resumes in a later frame's routine phase, never in the one it began in.
            e.due = Runtime::Get().time.frameCount;
            frameWaiters_.push_back(e);
            break;
        case WaitKind::Seconds:
            (resuming_ ? deferredScaled_ : scaledPush_).push_back(e);
            break;
        case WaitKind::Realtime:
            (resuming_ ? deferredReal_ : realPush_).push_back(e);
            break;
        case WaitKind::Condition:
            conditionWaiters_.push_back(e);
            break;
        case WaitKind::None:
            // A routine that suspended on something we do not know would never resume: end it.
            Finish(s);
            return;
    }
    if (!resuming_) Flush();
}

void RoutineScheduler::Flush() {
    for (auto& e : scaledPush_) scaled_.push(e);
    for (auto& e : realPush_) realtime_.push(e);
    scaledPush_.clear();
    realPush_.clear();
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.root) s.root.destroy();
    s.root = {};
    s.leaf = {};
    s.condition = nullptr;
    if (auto* owner = static_cast<Component*>(ResolveObject(s.owner))) {
        auto& list = owner->routines_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const RoutineHandle& h) {
                                      return h.slot == s.slot && h.generation == s.generation;
                                  }),
                   list.end());
    }
    // Entries still queued carry the old generation: one stored with 3 no longer matches a slot
    // now at 4, so Lookup skips it.
    ++s.generation;
    free_.push_back(s.slot);
    --running_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* s = Lookup(handle.slot, handle.generation);
    if (!s) return;
    if (s->isRunning) {
        s->isStopRequested = true;
        return;
    }
    Finish(*s);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Works on a copy because Finish erases from owner.routines_ during the loop.
    auto handles = owner.routines_;
    for (auto& h : handles) Stop(h);
}

void RoutineScheduler::ResumeDue(int frame, double scaledNow, double realNow) {
    // While this is set, Park defers timed waits. A zero-second wait repeated in a loop would
    // otherwise be due again at once and keep the loops below from ending.
    resuming_ = true;
    std::vector<Entry> frames;
    frames.swap(frameWaiters_);
    for (auto& e : frames) {
        // A wait begun in Update of frame 7 has due 7; it is kept in frame 7 and resumed in frame
        // 8.
        if (e.due >= frame) {
            frameWaiters_.push_back(e);
            continue;
        }
        if (RoutineState* s = Lookup(e.slot, e.generation)) Resume(*s);
    }
    while (!scaled_.empty() && scaled_.top().due <= scaledNow) {
        Entry e = scaled_.top();
        scaled_.pop();
        if (RoutineState* s = Lookup(e.slot, e.generation)) Resume(*s);
    }
    while (!realtime_.empty() && realtime_.top().due <= realNow) {
        Entry e = realtime_.top();
        realtime_.pop();
        if (RoutineState* s = Lookup(e.slot, e.generation)) Resume(*s);
    }
    if (!conditionWaiters_.empty()) {
        std::vector<Entry> waiting;
        // Swapping first lets routines park new conditions while this list is walked; those are
        // first tested on the next call.
        waiting.swap(conditionWaiters_);
        for (auto& e : waiting) {
            RoutineState* s = Lookup(e.slot, e.generation);
            if (!s) continue;
            if (s->condition && s->condition()) {
                Resume(*s);
            } else {
                conditionWaiters_.push_back(e);
            }
        }
    }
    resuming_ = false;
    // Waits begun while resuming start counting now; they never complete in the frame that began them.
    for (auto& e : deferredScaled_) scaled_.push(e);
    for (auto& e : deferredReal_) realtime_.push(e);
    deferredScaled_.clear();
    deferredReal_.clear();
}

void RoutineScheduler::Clear() {
    for (auto& s : pool_) {
        if (s->root) s->root.destroy();
        s->root = {};
    }
    pool_.clear();
    free_.clear();
    frameWaiters_.clear();
    conditionWaiters_.clear();
    scaled_ = {};
    realtime_ = {};
    deferredScaled_.clear();
    deferredReal_.clear();
    running_ = 0;
}

}  // namespace hs
