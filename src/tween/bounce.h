#pragma once
// Bounce: the local scale goes out to value1, then on to value2, in two back-to-back phases.

#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::Move {

class Bounce : public IPlindoOperation {
  public:
    // isFrom0: phase 1 starts from a zero scale instead of the current one.
    Bounce(pr::Transform& _target, pr::Vector3 _value1, pr::Vector3 _value2, float _duration1,
           float _duration2, float _delay, CompletionAction _onComplete = {}, bool isFrom0 = false);

    pr::Vector3 startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Transform>& target() const { return target_; }
    pr::Vector3 value1() const { return value1_; }
    pr::Vector3 value2() const { return value2_; }
    float duration1() const { return duration1_; }
    float duration2() const { return duration2_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::Transform> target_;
    pr::Vector3 value1_;
    pr::Vector3 value2_;
    float duration1_;
    float duration2_;
    float delay_;
};

}  // namespace PlindoUtilities::Move
