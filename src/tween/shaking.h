#pragma once
// Shaking: swings a local rotation back and forth by one offset about the object's own axes,
// nbrShaking times, then brings it back to the rest rotation read at construction.

#include "platform/math/rotation.h"
#include "platform/math/vector.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::Move {

class Shaking : public IPlindoOperation {
  public:
    // The offset of one swing is Euler(_axes * _intensity), per component, in degrees.
    Shaking(pr::Transform& _target, pr::Vector3 _axes, pr::Vector3 _intensity, int _nbrShaking,
            float _duration, float _delay, CompletionAction _onComplete = {});

    pr::Rotation startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Transform>& target() const { return target_; }
    pr::Rotation endValue() const { return endValue_; }
    pr::Rotation move1Shake() const { return move1Shake_; }
    void SetMove1Shake(pr::Rotation r) { move1Shake_ = r; }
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

}  // namespace PlindoUtilities::Move
