#include "tween/detail/shake_operation.h"

#include "tween/detail/swing.h"

namespace PlindoUtilities::detail {

ShakeOperation::ShakeOperation(pr::Transform& target, pr::Rotation move1Shake, int nbrShaking,
                               float duration, float delay, CompletionAction onComplete)
    : startValue(target.localRotation()),
      move1Shake_(move1Shake),
      OnComplete_(CombineActions({}, std::move(onComplete))),
      target_(target),
      endValue_(startValue * move1Shake),
      nbrShaking_(nbrShaking),
      duration_(duration),
      delay_(delay) {}

pr::Routine ShakeOperation::Execute() {
    return Swing(
        {OnComplete_, target_, startValue, endValue_, move1Shake_, nbrShaking_, duration_, delay_});
}

}  // namespace PlindoUtilities::detail
