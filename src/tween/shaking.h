#pragma once
// Shaking: swings a local rotation back and forth by one offset about the object's own axes,
// nbrShaking times, then brings it back to the rest rotation read at construction.

#include "platform/core/math/vector.h"
#include "tween/detail/shake_operation.h"

namespace PlindoUtilities::Move {

class Shaking : public detail::ShakeOperation {
  public:
    // The offset of one swing is Euler(_axes * _intensity), per component, in degrees.
    Shaking(pr::Transform& _target, pr::Vector3 _axes, pr::Vector3 _intensity, int _nbrShaking,
            float _duration, float _delay, CompletionAction _onComplete = {});

    void SetMove1Shake(pr::Rotation r) { move1Shake_ = r; }
};

}  // namespace PlindoUtilities::Move
