#pragma once
// The coroutine support types under one name for every standard library that builds the game:
// the C++20 header where it exists, the older experimental one otherwise (the web toolchain's
// library ships only that one).

#if __has_include(<coroutine>)
#include <coroutine>
namespace pr::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pr::co
#else
#include <experimental/coroutine>
namespace pr::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pr::co
#endif
