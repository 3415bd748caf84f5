#pragma once
// Float tween: reports each new value to a callback instead of writing a property.

#include "tween/operation.h"

namespace PlindoUtilities::Float {

// It has no target: the callback takes the target's place among the shared fields.
class Interpolation : public ValueOperation<float, ValueCallback> {
  public:
    Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                  ValueCallback _callback, CompletionAction _onComplete = {});

    const ValueCallback& callback() const { return target_; }

    pr::Routine Execute() override;

  private:
    using ValueOperation::target;
};

}  // namespace PlindoUtilities::Float
