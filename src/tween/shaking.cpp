/*
 * Multiplies axes by intensity per component into one Euler offset and leaves the swinging to
 * ShakeOperation: axes (0, 0, 1) with intensity (5, 5, 10) give (0, 0, 10).
 */
#include "tween/shaking.h"

namespace PlindoUtilities::Move {

Shaking::Shaking(pr::Transform& _target, pr::Vector3 _axes, pr::Vector3 _intensity, int _nbrShaking,
                 float _duration, float _delay, CompletionAction _onComplete)
    : ShakeOperation(_target,
                     pr::Rotation::Euler(
                         {_axes.x * _intensity.x, _axes.y * _intensity.y, _axes.z * _intensity.z}),
                     _nbrShaking, _duration, _delay, std::move(_onComplete)) {}

}  // namespace PlindoUtilities::Move
