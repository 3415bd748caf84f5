#include "util/delay_extensions.h"

namespace {
// An absent action throws when the wait ends; the scheduler reports it on the host.
pr::Routine DelayThenRun(std::function<void()> action, float time) {
    co_await pr::WaitSeconds(time);
    action();
}
}  // namespace

void DelayExtensions::Invoke(pr::Component& me, std::function<void()> theDelegate, float time) {
    me.StartRoutine(DelayThenRun(std::move(theDelegate), time));
}
