#pragma once
// The routine almost every tween runs: optional delay, one step of progress per frame from the
// call (or from the end of the delay), then the exact end value and the completion action one
// frame after the step that reached 1. Internal to the library.
//
// The routine owns a compact copy of what it needs (target, values, times, action), so it alone
// holds the operation's state and drops it when it ends or is stopped. The record is kept small on
// purpose: with many running tweens, stepping them is bound by the memory each one touches.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/math/colour.h"
#include "platform/core/math/mathf.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/time.h"
#include "platform/services/routine.h"
#include "tween/operation.h"

namespace PlindoUtilities::detail {

// Progress after one more frame. A duration that is not positive (0, negative, not a number)
// reaches the end at once, also in a frame whose time step is 0.
inline float Advance(float t, float stepDuration, float deltaTime) {
    if (!(stepDuration > 0)) return 1.0f;
    return std::min(t + deltaTime / stepDuration, 1.0f);
}
// The same in a coroutine, with the running world's frame step.
inline float Advance(float t, float stepDuration) {
    return Advance(t, stepDuration, pr::Time::deltaTime());
}

inline float Interpolate(float a, float b, float t) {
    return pr::mathf::Lerp(a, b, t);
}
inline pr::Vector2 Interpolate(pr::Vector2 a, pr::Vector2 b, float t) {
    return pr::Vector2::Lerp(a, b, t);
}
inline pr::Vector3 Interpolate(pr::Vector3 a, pr::Vector3 b, float t) {
    return pr::Vector3::Lerp(a, b, t);
}
inline pr::Colour Interpolate(pr::Colour a, pr::Colour b, float t) {
    return pr::Colour::Lerp(a, b, t);
}
inline pr::Rotation Interpolate(pr::Rotation a, pr::Rotation b, float t) {
    return pr::Rotation::Lerp(a, b, t);
}

template <class Value, class Target>
struct TweenCore {
    Target target;
    Value start;
    Value end;
    float duration;
    float delay;
};

template <class Value, class Target>
struct TweenState {
    TweenCore<Value, Target> core;
    CompletionAction onComplete;
};

template <class Value, class Target, class Op>
TweenState<Value, Target> StateOf(const Op& op, Target target) {
    return {{std::move(target), op.startValue, op.endValue(), op.duration(), op.delay()},
            op.OnComplete()};
}

// Stands in for an absent completion action.
struct NoAction {
    explicit operator bool() const { return false; }
    void operator()() const {}
};

// apply(target, value) writes one value and returns false when the target has gone, which ends
// the routine quietly: no further write, no completion action. With kFinalWrite the exact end
// value is written once more before the action.
//
// A stepped routine rather than a coroutine: the steps are those of
//     if (delay > 0) co_await WaitSeconds(delay);
//     for (float t = 0; t < 1; co_await NextFrame()) { t = Advance(t); if (!apply(lerp(t))) return;
//     } if (kFinalWrite && !apply(end)) return; if (onComplete) onComplete();
// in a record of just the values, the target and the action (64 bytes for a float tween to a
// callback or a local position tween), and one call a frame.
template <bool kFinalWrite, class Value, class Target, class Apply, class Action>
class TweenRoutine final
    : public pr::SteppedRoutineOf<TweenRoutine<kFinalWrite, Value, Target, Apply, Action>> {
  public:
    TweenRoutine(TweenCore<Value, Target>&& s, Apply apply, Action&& onComplete)
        : phase_(s.delay > 0 ? kDelay : kRun),
          start_(s.start),
          end_(s.end),
          duration_(s.duration),
          target_(std::move(s.target)),
          apply_(apply),
          onComplete_(std::move(onComplete)) {
        this->seconds = s.delay;
    }

    pr::SteppedRoutine::Next Step(float deltaTime) {
        if (phase_ == kRun) [[likely]] {
            t_ = Advance(t_, duration_, deltaTime);
            if (!apply_(target_, Interpolate(start_, end_, t_))) return pr::SteppedRoutine::kDone;
            if (!(t_ < 1)) phase_ = kEnd;
            return pr::SteppedRoutine::kNextFrame;
        }
        if (phase_ == kDelay) {
            phase_ = kRun;
            return pr::SteppedRoutine::kWaitSeconds;
        }
        if constexpr (kFinalWrite)
            if (!apply_(target_, end_)) return pr::SteppedRoutine::kDone;
        if (onComplete_) onComplete_();
        return pr::SteppedRoutine::kDone;
    }

    // A target the step reaches through a pointer says where it is, so that the scheduler can
    // fetch it ahead.
    void Prefetch() const requires requires(const Target& t) { t.Prefetch(); }
    { target_.Prefetch(); }

  private:
    enum Phase : uint8_t { kDelay, kRun, kEnd };
    Phase phase_;  // first, so that it fills the header's padding
    Value start_;
    Value end_;
    float duration_;
    float t_ = 0;
    Target target_;
    [[no_unique_address]] Apply apply_;
    [[no_unique_address]] Action onComplete_;
};

// Two routines: the action is kept in the frame of the tweens that have one (no allocation),
// and the many that have none keep their frames that much smaller.
template <bool kFinalWrite, class Value, class Target, class Apply>
pr::Routine StandardTween(TweenState<Value, Target> s, Apply apply) {
    if (s.onComplete)
        return pr::MakeSteppedRoutine<
            TweenRoutine<kFinalWrite, Value, Target, Apply, CompletionAction>>(
            std::move(s.core), apply, std::move(s.onComplete));
    return pr::MakeSteppedRoutine<TweenRoutine<kFinalWrite, Value, Target, Apply, NoAction>>(
        std::move(s.core), apply, NoAction{});
}

}  // namespace PlindoUtilities::detail
