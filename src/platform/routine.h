#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   Routine Blink(Ref<GameObject> lamp) {
//       for (;;) {
//           lamp->SetActive(!lamp->activeSelf());
//           co_await WaitSeconds(0.5f);
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(lamp));
//
// A routine runs synchronously up to its first wait inside StartRoutine. `co_await NextFrame()`
// resumes it in the next frame's routine phase; `co_await WaitSeconds(s)` on the first frame
// whose game time is at least the wait's start time + s. A routine whose host is destroyed or
// deactivated, or that is stopped, ends at its wait without running further code.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/coroutine.h"
#include "platform/handle.h"

namespace pr {

class RoutineScheduler;

// Names one routine of one world's scheduler; orphaned once the routine ends or is stopped. A
// type of its own, so that an object or component id cannot be handed over as one: only the
// scheduler makes them.
class RoutineHandle {
  public:
    constexpr RoutineHandle() = default;
    constexpr bool IsNull() const { return index_ == Handle::kInvalid; }
    constexpr bool operator==(const RoutineHandle&) const = default;

  private:
    friend class RoutineScheduler;
    constexpr RoutineHandle(uint32_t index, uint32_t generation, uint32_t world)
        : index_(index), generation_(generation), world_(world) {}
    uint32_t index_ = Handle::kInvalid;
    uint32_t generation_ = 0;
    uint32_t world_ = 0;
};

class Routine {
  public:
    struct promise_type {
        // The wait the routine is suspended in, written by the awaiters and read by the
        // scheduler: keeping it in the frame the scheduler resumes anyway means a routine that
        // waits a frame after every step touches nothing else. Small on purpose: every byte
        // of a frame is read at every step.
        std::exception_ptr error;
        float seconds = 0;  // the length of a wait of seconds, until the scheduler times it
        uint8_t wait = 0;

        // Frames come from the pool of the current world's scheduler (the global heap when no
        // world runs, or for a very large frame).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine{co::coroutine_handle<promise_type>::from_promise(*this)};
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using CoHandle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to the scheduler.
    CoHandle Release() {
        CoHandle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    CoHandle handle_;
};

struct WaitKind {
    // kSecondsFromNow is a wait of seconds that the scheduler has not yet turned into a time.
    enum : uint8_t { kNone, kFrame, kSeconds, kSecondsFromNow };
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept { h.promise().wait = WaitKind::kFrame; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept {
        Routine::promise_type& p = h.promise();
        p.wait = WaitKind::kSecondsFromNow;
        p.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace pr
