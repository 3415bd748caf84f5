#pragma once
// The last line of defence of main(): a fault that nothing below could handle still ends the
// program with one line and a status of its own, never with an abort.

#include <cstdio>
#include <functional>

namespace pr::app {

// An exception reached main: a fault of the program, not of its input.
inline constexpr int kInternalFaultStatus = 70;

// Runs `body` and returns its status; an exception that escapes it is written to `err` as
// "pipe-restore: internal fault: <what>" and gives kInternalFaultStatus.
int ExitStatusOf(const std::function<int()>& body, std::FILE* err);

}  // namespace pr::app
