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
// exception it let out is thrown there). The runner resumes the innermost suspended step; each
// task that ends goes straight on with the step that awaited it.

#include <exception>
#include <optional>
#include <utility>

#include "platform/coroutine.h"

namespace pr::app {

template <class T>
class [[nodiscard]] ScriptTask {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalWait {
        bool await_ready() const noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle h) const noexcept {
            const co::coroutine_handle<> next = h.promise().awaiting;
            return next ? next : co::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::optional<T> value;
        std::exception_ptr error;
        co::coroutine_handle<> awaiting;  // the step to go on with; none for the outermost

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

    // Awaited by another step: runs this one from its start.
    bool await_ready() const noexcept { return false; }
    co::coroutine_handle<> await_suspend(co::coroutine_handle<> awaiting) noexcept {
        handle_.promise().awaiting = awaiting;
        return handle_;
    }
    T await_resume() { return Result(); }

    // For the outermost task, which its runner resumes by hand.
    Handle handle() const { return handle_; }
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
