#pragma once
// The steps of a play script as coroutines. A step that spans frames suspends where it waits
// for the next frame; the runner resumes it once a frame, so any frame loop can drive a script
// (a plain loop natively, the browser's animation frames in a page).
//
//   ScriptTask<bool> TapTwice(PlayRunner& r) {
//       for (int i = 0; i < 2; ++i)
//           if (!co_await r.Frame()) co_return false;
//       co_return true;
//   }
//
// A task starts when it is awaited and hands its value to the awaiting step when it ends (an
// exception it let out is thrown there). No step resumes another itself: each names the step to
// go on with in its runner's slot, and the runner resumes whatever the slot holds until a step
// waits for a frame. So the stack stays flat however many steps end within one frame, and no
// tail calls are needed (WebAssembly without its tail-call feature has none).

#include <exception>
#include <optional>
#include <utility>

#include "platform/core/coroutine.h"

namespace pr::app {

// What every task's promise has, whatever its value: where the runner looks for the step to
// resume next, and the step that awaits this one.
struct ScriptPromiseBase {
    co::coroutine_handle<>* resumeNext = nullptr;
    co::coroutine_handle<> awaiting;  // none for the outermost task
};

template <class T>
class [[nodiscard]] ScriptTask {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // At its end a task hands over to the step that awaited it.
    struct FinalWait {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept {
            *h.promise().resumeNext = h.promise().awaiting;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type : ScriptPromiseBase {
        std::optional<T> value;
        std::exception_ptr error;

        ScriptTask get_return_object() { return ScriptTask(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() const noexcept { return {}; }
        FinalWait final_suspend() const noexcept { return {}; }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    ScriptTask() = default;
    ScriptTask(ScriptTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    ScriptTask& operator=(ScriptTask&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ScriptTask(const ScriptTask&) = delete;
    ScriptTask& operator=(const ScriptTask&) = delete;
    ~ScriptTask() { Reset(); }

    // Awaited by another task's step: this one runs next, from its start.
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(co::coroutine_handle<P> awaiting) const noexcept {
        ScriptPromiseBase& mine = handle_.promise();
        const ScriptPromiseBase& theirs = awaiting.promise();
        mine.resumeNext = theirs.resumeNext;
        mine.awaiting = awaiting;
        *mine.resumeNext = handle_;
    }
    T await_resume() { return Result(); }

    // The outermost task: its runner names the slot and resumes the handle returned by hand.
    co::coroutine_handle<> StartIn(co::coroutine_handle<>& resumeNext) {
        handle_.promise().resumeNext = &resumeNext;
        return handle_;
    }
    bool done() const { return !handle_ || handle_.done(); }
    T Result() {
        promise_type& p = handle_.promise();
        if (p.error) std::rethrow_exception(p.error);
        return std::move(*p.value);
    }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

  private:
    explicit ScriptTask(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace pr::app
