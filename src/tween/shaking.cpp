#include "tween/shaking.h"

#include "tween/detail/swing.h"

namespace PlindoUtilities::Move {

Shaking::Shaking(pr::Transform& _target, pr::Vector3 _axes, pr::Vector3 _intensity, int _nbrShaking,
                 float _duration, float _delay, CompletionAction _onComplete)
    : startValue(_target.localRotation()),
      OnComplete_(CombineActions({}, std::move(_onComplete))),
      target_(_target),
      move1Shake_(pr::Rotation::Euler(
          {_axes.x * _intensity.x, _axes.y * _intensity.y, _axes.z * _intensity.z})),
      nbrShaking_(_nbrShaking),
      duration_(_duration),
      delay_(_delay) {
    endValue_ = startValue * move1Shake_;
}

pr::Routine Shaking::Execute() {
    return detail::Swing(
        {OnComplete_, target_, startValue, endValue_, move1Shake_, nbrShaking_, duration_, delay_});
}

}  // namespace PlindoUtilities::Move
