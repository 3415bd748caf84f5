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
//
// A routine can also be a step function over a record of its own (SteppedRoutine), for small
// routines that run in great numbers, a step a frame: the same contract, one call a step.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/handle.h"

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

// The start of a stepped routine's record. Step(deltaTime) does what a coroutine does between
// two waits and says which wait comes next; the first step runs inside StartRoutine. Records
// derive from SteppedRoutineOf<Record> and are made with MakeSteppedRoutine.
class SteppedRoutine {
  public:
    enum Next : uint8_t { kNextFrame, kWaitSeconds, kDone };
    enum class Call : uint8_t { kStep, kDestroy };
    using Fn = Next (*)(SteppedRoutine& self, Call call, float deltaTime, SteppedRoutine* ahead);

    // Runs one step; an exception ends the routine and is reported as a coroutine's is.
    // `ahead` is a routine the scheduler steps soon: when it is of the same kind and reads memory
    // elsewhere (a tween's target), this step starts fetching that memory, so that targets spread
    // through memory arrive while the routines before them step.
    Next Step(float deltaTime, SteppedRoutine* ahead = nullptr) {
        return fn_(*this, Call::kStep, deltaTime, ahead);
    }
    // Whether the record has such memory to fetch: only then is it worth passing as `ahead`.
    bool prefetches() const { return prefetches_; }
    bool SameKind(const SteppedRoutine& other) const { return other.fn_ == fn_; }
    // Destroys the record and gives its memory back.
    void Destroy() noexcept { fn_(*this, Call::kDestroy, 0, nullptr); }

    SteppedRoutine(const SteppedRoutine&) = delete;
    SteppedRoutine& operator=(const SteppedRoutine&) = delete;

  protected:
    SteppedRoutine(Fn fn, bool prefetches) : fn_(fn), prefetches_(prefetches) {}
    ~SteppedRoutine() = default;

  private:
    Fn fn_;

  public:
    // The length of the wait a kWaitSeconds step asks for (a value that is not positive waits a
    // frame, as WaitSeconds does).
    float seconds = 0;

  private:
    bool prefetches_;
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
    explicit Routine(SteppedRoutine* stepped) : stepped_(stepped) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_), stepped_(o.stepped_) {
        o.handle_ = {};
        o.stepped_ = nullptr;
    }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            stepped_ = o.stepped_;
            o.handle_ = {};
            o.stepped_ = nullptr;
        }
        return *this;
    }
    ~Routine() { Reset(); }
    explicit operator bool() const { return handle_ || stepped_; }

    // Memory for routine frames and stepped records: the pool of the current world's scheduler
    // (the global heap when no world runs, or for a very large block).
    static void* AllocateFrame(std::size_t size) { return promise_type::operator new(size); }
    static void FreeFrame(void* frame, std::size_t size) noexcept {
        promise_type::operator delete(frame, size);
    }

  private:
    friend class RoutineScheduler;
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        if (stepped_) stepped_->Destroy();
        handle_ = {};
        stepped_ = nullptr;
    }

    CoHandle handle_;
    SteppedRoutine* stepped_ = nullptr;
};

// The base of a stepped routine's record: `Record` has `SteppedRoutine::Next Step(float)`, and
// may have `void Prefetch() const`.
template <class Record>
class SteppedRoutineOf : public SteppedRoutine {
  protected:
    SteppedRoutineOf()
        : SteppedRoutine(
              &Dispatch, requires(const Record& r) { r.Prefetch(); }) {}

  private:
    static Next Dispatch(SteppedRoutine& self, Call call, float deltaTime, SteppedRoutine* ahead) {
        auto& record = static_cast<Record&>(self);
        if (call == Call::kStep) [[likely]] {
            if constexpr (requires(const Record& r) { r.Prefetch(); })
                if (ahead && self.SameKind(*ahead)) static_cast<const Record*>(ahead)->Prefetch();
            return record.Step(deltaTime);
        }
        record.~Record();
        Routine::FreeFrame(&record, sizeof(Record));
        return kDone;
    }
};

// Makes a stepped routine's record in routine frame memory.
template <class Record, class... Args>
Routine MakeSteppedRoutine(Args&&... args) {
    static_assert(std::is_base_of_v<SteppedRoutineOf<Record>, Record>);
    static_assert(alignof(Record) <= 16, "routine frame memory is aligned to 16 bytes");
    void* memory = Routine::AllocateFrame(sizeof(Record));
    try {
        return Routine(new (memory) Record(std::forward<Args>(args)...));
    } catch (...) {
        Routine::FreeFrame(memory, sizeof(Record));
        throw;
    }
}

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
