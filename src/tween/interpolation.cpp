#include "tween/interpolation.h"

#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::Float {

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                             ValueCallback _callback, CompletionAction _onComplete)
    : ValueOperation(_startValue, std::move(_callback), _endValue, _duration, _delay,
                     std::move(_onComplete)) {}

pr::Routine Interpolation::Execute() {
    // An absent callback throws at the first step; the scheduler reports it and the routine ends.
    return detail::StandardTween<false>(detail::StateOf<float>(*this, target_),
                                        [](const ValueCallback& callback, float value) {
                                            callback(value);
                                            return true;
                                        });
}

}  // namespace PlindoUtilities::Float
