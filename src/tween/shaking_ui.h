#pragma once
// ShakingUI: swings any transform about its own z axis by ±_intensity degrees, nbrShaking times,
// then brings it back to the rest rotation read at construction.

#include "tween/detail/shake_operation.h"

namespace PlindoUtilities::UI {

class ShakingUI : public detail::ShakeOperation {
  public:
    ShakingUI(pr::Transform& _target, float _intensity, int _nbrShaking, float _duration,
              float _delay, CompletionAction _onComplete = {});
};

}  // namespace PlindoUtilities::UI
