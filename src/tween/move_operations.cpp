#include "tween/move_operations.h"

#include "platform/game_object.h"
#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::Move {
namespace {

// One writer per transform property: the interpolated value at each step, then the exact end.
template <auto Setter, class Op>
pr::Routine RunOn(const Op& op) {
    using Value = std::decay_t<decltype(op.startValue)>;
    return detail::StandardTween<true>(detail::StateOf<Value>(op, op.target()),
                                       [](const pr::Ref<pr::Transform>& target, const Value& v) {
                                           // The transform lives in its object: one id lookup finds
                                           // both.
                                           pr::GameObject* object =
                                               pr::detail::ResolveObject(target.handle());
                                           if (!object) return false;
                                           (object->transform().*Setter)(v);
                                           return true;
                                       });
}

}  // namespace

LocalPosition::LocalPosition(pr::Transform& _target, pr::Vector3 _endValue, float _duration,
                             float _delay, CompletionAction _onComplete, bool isAdd)
    : ValueOperation(_target.localPosition(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {
    if (isAdd) endValue_ = _endValue + startValue;
}

pr::Routine LocalPosition::Execute() {
    return RunOn<&pr::Transform::SetLocalPosition>(*this);
}

Position::Position(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
                   CompletionAction _onComplete, bool isAdd)
    : ValueOperation(_target.position(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {
    if (isAdd) endValue_ = _endValue + startValue;
}

pr::Routine Position::Execute() {
    return RunOn<&pr::Transform::SetPosition>(*this);
}

// The start is Q of the reported Euler angles, which is the current orientation.
LocalRotation::LocalRotation(pr::Transform& _target, pr::Rotation _endValue, float _duration,
                             float _delay, CompletionAction _onComplete, bool isAdd)
    : ValueOperation(pr::Rotation::Euler(_target.localEulerAngles()), _target, _endValue, _duration,
                     _delay, std::move(_onComplete)) {
    if (isAdd) endValue_ = _endValue * startValue;
}

pr::Routine LocalRotation::Execute() {
    return RunOn<&pr::Transform::SetLocalRotation>(*this);
}

Rotation::Rotation(pr::Transform& _target, pr::Rotation _endValue, float _duration, float _delay,
                   CompletionAction _onComplete, bool isAdd)
    : ValueOperation(pr::Rotation::Euler(_target.eulerAngles()), _target, _endValue, _duration,
                     _delay, std::move(_onComplete)) {
    if (isAdd) endValue_ = _endValue * startValue;
}

pr::Routine Rotation::Execute() {
    return RunOn<&pr::Transform::SetRotation>(*this);
}

Scale::Scale(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
             CompletionAction _onComplete)
    : ValueOperation(_target.localScale(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {}

pr::Routine Scale::Execute() {
    return RunOn<&pr::Transform::SetLocalScale>(*this);
}

}  // namespace PlindoUtilities::Move
