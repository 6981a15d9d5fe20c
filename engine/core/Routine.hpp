#pragma once
// Resumable routines: C++20 coroutines a component starts with StartCoroutine. A routine runs at once up to
// its first wait, then resumes in the frame's routine phase once its wait is over:
//   co_await NextFrame{};                 one frame
//   co_await WaitForSeconds{s};           s seconds of scaled game time (never at time scale 0)
//   co_await WaitForSecondsRealtime{s};   s seconds of unscaled time
//   co_await WaitUntil{[]{ return ...; }}; until the condition holds, checked once a frame
//   co_await OtherRoutine();              runs another routine to its end, then goes on
// A routine belongs to its component: it stops when the component's object becomes inactive, when the
// component is destroyed, or by StopCoroutine / StopAllCoroutines. A stopped routine's frame is destroyed
// without resuming, so locals are cleaned up but no code after the wait runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Ref.hpp"

namespace hs {

struct RoutineState;

enum class WaitKind : uint8_t { None, Frame, Seconds, Realtime, Condition };

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another runs it inside the same routine state.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

// The scheduler's record of one running routine (a root and, while it awaits another routine, its leaf).
struct RoutineState {
    uint32_t slot = 0;
    uint32_t generation = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    ObjectId owner;  // the component that started it
    bool isDone = false;
    bool isRunning = false;
    bool isStopRequested = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// A started routine, as StopCoroutine takes it. Empty when the routine could not start.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsEmpty() const { return slot == 0; }
};

}  // namespace hs
