/*
 * Fixes the swing offset to a turn about z, with x and y at zero, and leaves the swinging to
 * ShakeOperation.
 */
#include "tween/shaking_ui.h"

namespace PlindoUtilities::UI {

ShakingUI::ShakingUI(pr::Transform& _target, float _intensity, int _nbrShaking, float _duration,
                     float _delay, CompletionAction _onComplete)
    : ShakeOperation(_target, pr::Rotation::Euler({0, 0, _intensity}), _nbrShaking, _duration,
                     _delay, std::move(_onComplete)) {}

}  // namespace PlindoUtilities::UI
