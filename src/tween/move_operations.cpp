/*
 * Turns a transform and an end value into a per-frame tween of one transform property. Each
 * constructor reads the property's current value as the start, and Execute hands the stored fields
 * to a shared helper that builds the stepped routine. World-space properties go through the
 * transform, which is looked up again at every write, while local ones go through a pose handle
 * made once per Execute call.
 */
#include "tween/move_operations.h"

#include "platform/world/game_object.h"
#include "platform/world/local_pose.h"
#include "platform/world/world.h"
#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::Move {
namespace {

// One writer per transform property: the interpolated value at each step, then the exact end.
template <auto Setter, class Op>
pr::Routine RunOn(const Op& op) {
    using Value = std::decay_t<decltype(op.startValue)>;
    // StateOf copies the fields now, so a startValue rewritten before Execute counts, and a later
    // change leaves a running routine alone. A second Execute starts from the same stored value,
    // not from where the transform has got to.
    return detail::StandardTween<true>(detail::StateOf<Value>(op, op.target()),
                                       [](const pr::Ref<pr::Transform>& target, const Value& v) {
                                           // The transform lives in its object: one id lookup finds
                                           // both, inline.
                                           pr::World* world = pr::World::Current();
                                           pr::GameObject* object =
                                               world ? world->Resolve(target.handle()) : nullptr;
                                           // Also taken when there is no current world. False ends
                                           // the routine without running the completion action.
                                           if (!object) return false;
                                           (object->transform().*Setter)(v);
                                           return true;
                                       });
}

// The same for a property of the local pose, written straight into the world's pose storage.
template <auto Setter, class Op>
pr::Routine RunOnLocalPose(const Op& op) {
    using Value = std::decay_t<decltype(op.startValue)>;
    // Looked up once, when Execute is called rather than when the delay ends. A target already
    // gone yields a default-constructed pose, and the setter's result then decides whether the
    // routine goes on.
    pr::Transform* target = op.target().get();
    return detail::StandardTween<true>(
        detail::StateOf<Value>(op, target ? pr::LocalPose(*target) : pr::LocalPose()),
        [](const pr::LocalPose& pose, const Value& v) { return (pose.*Setter)(v); });
}

}  // namespace

LocalPosition::LocalPosition(pr::Transform& _target, pr::Vector3 _endValue, float _duration,
                             float _delay, CompletionAction _onComplete, bool isAdd)
    : ValueOperation(_target.localPosition(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {
    // Start (1, 0, 0) with _endValue (2, 0, 0) ends at (3, 0, 0). The sum is fixed here, so
    // overwriting startValue later does not shift the end.
    if (isAdd) endValue_ = _endValue + startValue;
}

pr::Routine LocalPosition::Execute() {
    return RunOnLocalPose<&pr::LocalPose::SetLocalPosition>(*this);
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
    // The order matters because rotations do not commute: the reverse product would turn about the
    // object's own axes.
    if (isAdd) endValue_ = _endValue * startValue;
}

pr::Routine LocalRotation::Execute() {
    return RunOnLocalPose<&pr::LocalPose::SetLocalRotation>(*this);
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

// There is no relative variant: _endValue is the final scale itself, so going from 2 to 3 takes 3,
// not 1.
Scale::Scale(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
             CompletionAction _onComplete)
    : ValueOperation(_target.localScale(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {}

pr::Routine Scale::Execute() {
    return RunOnLocalPose<&pr::LocalPose::SetLocalScale>(*this);
}

}  // namespace PlindoUtilities::Move
