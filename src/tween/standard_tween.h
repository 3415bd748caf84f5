#pragma once
// The routine almost every tween runs: optional delay, one step of progress per frame from the
// call (or from the end of the delay), then the exact end value and the completion action one
// frame after the step that reached 1. Internal to the library.
//
// The operation is copied into the coroutine frame, so the routine alone owns it and it goes
// away with the routine, stopped or finished.

#include <algorithm>

#include "platform/routine.h"
#include "platform/time.h"

namespace PlindoUtilities::detail {

// Progress after one more frame. A duration that is not positive (0, negative, not a number)
// reaches the end at once, also in a frame whose time step is 0.
inline float Advance(float t, float stepDuration) {
    if (!(stepDuration > 0)) return 1.0f;
    return std::min(t + pr::Time::deltaTime() / stepDuration, 1.0f);
}

// Write(op, t) applies progress t; Finish(op) applies the exact end. Both return false when the
// target has gone, which ends the routine quietly: no further write, no completion action.
template <class Op, class Write, class Finish>
pr::Routine StandardTween(Op op, Write write, Finish finish) {
    if (op.delay() > 0) co_await pr::WaitSeconds(op.delay());
    float t = 0;
    while (t < 1) {
        t = Advance(t, op.duration());
        if (!write(op, t)) co_return;
        co_await pr::NextFrame();
    }
    if (!finish(op)) co_return;
    if (op.OnComplete()) op.OnComplete()();
}

}  // namespace PlindoUtilities::detail
