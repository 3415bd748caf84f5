#include "tween/interpolation.h"

#include "platform/math/mathf.h"
#include "tween/standard_tween.h"

namespace PlindoUtilities::Float {

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                             ValueCallback _callback, CompletionAction _onComplete)
    : startValue(_startValue), OnComplete_(CombineActions({}, std::move(_onComplete))),
      callback_(std::move(_callback)), endValue_(_endValue), duration_(_duration),
      delay_(_delay) {}

pr::Routine Interpolation::Execute() {
    // An absent callback throws at the first step; the scheduler reports it and the routine ends.
    return detail::StandardTween(
        *this,
        [](const Interpolation& op, float t) {
            op.callback()(pr::mathf::Lerp(op.startValue, op.endValue(), t));
            return true;
        },
        [](const Interpolation&) { return true; });
}

}  // namespace PlindoUtilities::Float
