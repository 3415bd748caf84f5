#pragma once
// Float tween: reports each new value to a callback instead of writing a property.

#include "tween/operation.h"

namespace PlindoUtilities::Float {

class Interpolation : public IPlindoOperation {
  public:
    Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                  ValueCallback _callback, CompletionAction _onComplete = {});

    float startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const ValueCallback& callback() const { return callback_; }
    float endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    CompletionAction OnComplete_;
    ValueCallback callback_;
    float endValue_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities::Float
