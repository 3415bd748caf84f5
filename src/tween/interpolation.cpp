#include "tween/interpolation.h"

#include "tween/standard_tween.h"

namespace PlindoUtilities::Float {

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                             ValueCallback _callback, CompletionAction _onComplete)
    : startValue(_startValue),
      OnComplete_(CombineActions({}, std::move(_onComplete))),
      callback_(std::move(_callback)),
      endValue_(_endValue),
      duration_(_duration),
      delay_(_delay) {}

pr::Routine Interpolation::Execute() {
    // An absent callback throws at the first step; the scheduler reports it and the routine ends.
    return detail::StandardTween<false>(detail::StateOf<float>(*this, callback_),
                                        [](const ValueCallback& callback, float value) {
                                            callback(value);
                                            return true;
                                        });
}

}  // namespace PlindoUtilities::Float
