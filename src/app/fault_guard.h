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

// Every command's last step: what it printed on `out` (standard output) is flushed and the
// stream closed, each checked, so that a full disk or a closed pipe never passes for success:
// one line on `err` and status 1 when `status` was 0 (any other status stays).
int ClosedOutputStatus(std::FILE* out, int status, std::FILE* err);

}  // namespace pr::app
