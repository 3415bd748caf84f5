#pragma once
// Transform tweens: each writes one property of a transform every frame, from the value read at
// construction to its end value.

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::Move {

template <class Value>
using TransformTween = ValueOperation<Value, pr::Ref<pr::Transform>>;

// Local position; with isAdd the end is start + _endValue.
class LocalPosition : public TransformTween<pr::Vector3> {
  public:
    LocalPosition(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
                  CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// World position; with isAdd the end is start + _endValue.
class Position : public TransformTween<pr::Vector3> {
  public:
    Position(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
             CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// Local rotation; with isAdd the end is _endValue * start (turned about the parent's axes).
class LocalRotation : public TransformTween<pr::Rotation> {
  public:
    LocalRotation(pr::Transform& _target, pr::Rotation _endValue, float _duration, float _delay,
                  CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// World rotation; with isAdd the end is _endValue * start (turned about the world axes).
class Rotation : public TransformTween<pr::Rotation> {
  public:
    Rotation(pr::Transform& _target, pr::Rotation _endValue, float _duration, float _delay,
             CompletionAction _onComplete = {}, bool isAdd = false);
    pr::Routine Execute() override;
};

// Local scale.
class Scale : public TransformTween<pr::Vector3> {
  public:
    Scale(pr::Transform& _target, pr::Vector3 _endValue, float _duration, float _delay,
          CompletionAction _onComplete = {});
    pr::Routine Execute() override;
};

}  // namespace PlindoUtilities::Move
