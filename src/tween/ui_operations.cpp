#include "tween/ui_operations.h"

#include "platform/math/mathf.h"
#include "tween/standard_tween.h"

namespace PlindoUtilities::UI {

PositionUI::PositionUI(pr::UIRect& _target, pr::Vector2 _endValue, float _duration, float _delay,
                       CompletionAction _onComplete, bool isAdd)
    : startValue(_target.anchoredPosition()),
      OnComplete_(CombineActions({}, std::move(_onComplete))), target_(_target),
      endValue_(isAdd ? _endValue + startValue : _endValue), duration_(_duration),
      delay_(_delay) {}

pr::Routine PositionUI::Execute() {
    return detail::StandardTween(
        *this,
        [](const PositionUI& op, float t) {
            pr::UIRect* rect = op.target().get();
            if (!rect) return false;
            rect->SetAnchoredPosition(pr::Vector2::Lerp(op.startValue, op.endValue(), t));
            return true;
        },
        [](const PositionUI& op) {
            pr::UIRect* rect = op.target().get();
            if (!rect) return false;
            rect->SetAnchoredPosition(op.endValue());
            return true;
        });
}

RotationUI::RotationUI(pr::Transform& _target, float _endValue, float _duration, float _delay,
                       CompletionAction _onComplete, bool isAdd)
    : startValue(_target.localRotation()),
      OnComplete_(CombineActions({}, std::move(_onComplete))), target_(_target),
      endValue_(isAdd ? pr::Rotation::Euler({0, 0, _endValue}) * startValue
                      : pr::Rotation::Euler({0, 0, _endValue})),
      duration_(_duration), delay_(_delay) {}

pr::Routine RotationUI::Execute() {
    return detail::StandardTween(
        *this,
        [](const RotationUI& op, float t) {
            pr::Transform* tr = op.target().get();
            if (!tr) return false;
            tr->SetLocalRotation(pr::Rotation::Lerp(op.startValue, op.endValue(), t));
            return true;
        },
        [](const RotationUI& op) {
            pr::Transform* tr = op.target().get();
            if (!tr) return false;
            tr->SetLocalRotation(op.endValue());
            return true;
        });
}

FillImageUI::FillImageUI(pr::Image& _target, float _startValue, float _endValue, float _duration,
                         float _delay, CompletionAction _onComplete)
    : startValue(_startValue), OnComplete_(CombineActions({}, std::move(_onComplete))),
      target_(_target), endValue_(_endValue), duration_(_duration), delay_(_delay) {}

pr::Routine FillImageUI::Execute() {
    return detail::StandardTween(
        *this,
        [](const FillImageUI& op, float t) {
            pr::Image* image = op.target().get();
            if (!image) return false;
            image->fillAmount = pr::mathf::Lerp(op.startValue, op.endValue(), t);
            return true;
        },
        [](const FillImageUI& op) {
            pr::Image* image = op.target().get();
            if (!image) return false;
            image->fillAmount = op.endValue();
            return true;
        });
}

}  // namespace PlindoUtilities::UI
