#pragma once
// What Shaking and ShakingUI share: the fields a caller reads or rewrites before Execute, and the
// swing routine. The two differ only in how they build the offset of one swing.

#include <utility>

#include "platform/core/math/rotation.h"
#include "platform/core/ref.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::detail {

class ShakeOperation : public IPlindoOperation {
  public:
    pr::Rotation startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Transform>& target() const { return target_; }
    pr::Rotation endValue() const { return endValue_; }
    pr::Rotation move1Shake() const { return move1Shake_; }
    int nbrShaking() const { return nbrShaking_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  protected:
    // The rest rotation is the target's local rotation now; the first swing heads for
    // rest * move1Shake.
    ShakeOperation(pr::Transform& target, pr::Rotation move1Shake, int nbrShaking, float duration,
                   float delay, CompletionAction onComplete);

    pr::Rotation move1Shake_;

  private:
    CompletionAction OnComplete_;
    pr::Ref<pr::Transform> target_;
    pr::Rotation endValue_;
    int nbrShaking_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities::detail
