#include "tween/shaking_ui.h"

#include "tween/detail/swing.h"

namespace PlindoUtilities::UI {

ShakingUI::ShakingUI(pr::Transform& _target, float _intensity, int _nbrShaking, float _duration,
                     float _delay, CompletionAction _onComplete)
    : startValue(_target.localRotation()),
      OnComplete_(CombineActions({}, std::move(_onComplete))),
      target_(_target),
      move1Shake_(pr::Rotation::Euler({0, 0, _intensity})),
      nbrShaking_(_nbrShaking),
      duration_(_duration),
      delay_(_delay) {
    endValue_ = startValue * move1Shake_;
}

pr::Routine ShakingUI::Execute() {
    return detail::Swing(
        {OnComplete_, target_, startValue, endValue_, move1Shake_, nbrShaking_, duration_, delay_});
}

}  // namespace PlindoUtilities::UI
