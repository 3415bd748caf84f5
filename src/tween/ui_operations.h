#pragma once
// UI-element tweens: a UI rectangle's anchored position, an element's turn about z, an image's
// fill amount.

#include "platform/math/rotation.h"
#include "platform/math/vector.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/ui/widgets.h"
#include "tween/operation.h"

namespace PlindoUtilities::UI {

// Anchored position; with isAdd the end is start + _endValue.
class PositionUI : public IPlindoOperation {
  public:
    PositionUI(pr::UIRect& _target, pr::Vector2 _endValue, float _duration, float _delay,
               CompletionAction _onComplete = {}, bool isAdd = false);

    pr::Vector2 startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::UIRect>& target() const { return target_; }
    pr::Vector2 endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::UIRect> target_;
    pr::Vector2 endValue_;
    float duration_;
    float delay_;
};

// Local rotation towards a z angle (degrees); with isAdd the z turn comes after the current one.
class RotationUI : public IPlindoOperation {
  public:
    RotationUI(pr::Transform& _target, float _endValue, float _duration, float _delay,
               CompletionAction _onComplete = {}, bool isAdd = false);

    pr::Rotation startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Transform>& target() const { return target_; }
    pr::Rotation endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::Transform> target_;
    pr::Rotation endValue_;
    float duration_;
    float delay_;
};

// An image's fill amount, between two values given by the caller.
class FillImageUI : public IPlindoOperation {
  public:
    FillImageUI(pr::Image& _target, float _startValue, float _endValue, float _duration,
                float _delay, CompletionAction _onComplete = {});

    float startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Image>& target() const { return target_; }
    float endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::Image> target_;
    float endValue_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities::UI
