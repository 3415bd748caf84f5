#pragma once
// UI-element tweens: a UI rectangle's anchored position, an element's turn about z, an image's
// fill amount.

#include "platform/components/widgets.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::UI {

// Anchored position; with isAdd the end is start + _endValue.
class PositionUI : public ValueOperation<pr::Vector2, pr::Ref<pr::UIRect>> {
  public:
    PositionUI(pr::UIRect& _target, pr::Vector2 _endValue, float _duration, float _delay,
               CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// Local rotation towards a z angle (degrees); with isAdd the z turn comes after the current one.
class RotationUI : public ValueOperation<pr::Rotation, pr::Ref<pr::Transform>> {
  public:
    RotationUI(pr::Transform& _target, float _endValue, float _duration, float _delay,
               CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// An image's fill amount, between two values given by the caller.
class FillImageUI : public ValueOperation<float, pr::Ref<pr::Image>> {
  public:
    FillImageUI(pr::Image& _target, float _startValue, float _endValue, float _duration,
                float _delay, CompletionAction _onComplete = {});
    pr::Routine Execute() override;
};

}  // namespace PlindoUtilities::UI
