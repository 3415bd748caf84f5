#pragma once
// ShakingUI: swings any transform about its own z axis by ±_intensity degrees, nbrShaking times,
// then brings it back to the rest rotation read at construction.

#include "platform/math/rotation.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::UI {

class ShakingUI : public IPlindoOperation {
  public:
    ShakingUI(pr::Transform& _target, float _intensity, int _nbrShaking, float _duration,
              float _delay, CompletionAction _onComplete = {});

    pr::Rotation startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Transform>& target() const { return target_; }
    pr::Rotation endValue() const { return endValue_; }
    pr::Rotation move1Shake() const { return move1Shake_; }
    int nbrShaking() const { return nbrShaking_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::Transform> target_;
    pr::Rotation endValue_;
    pr::Rotation move1Shake_;
    int nbrShaking_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities::UI
