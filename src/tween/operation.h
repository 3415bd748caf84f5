#pragma once
// The building blocks every tween operation shares: the completion and value callback types,
// the operation interface and the way completion actions combine.
//
// How the library's vocabulary maps onto C++:
//   completion action        std::function<void()>; an empty function means "none"
//   value callback           std::function<void(float)>
//   routine handle           pr::RoutineHandle; a null handle (IsNull()) means "no handle"
//   target (transform)       pr::Transform& at the call, kept as a weak pr::Ref<pr::Transform>
//   UI rectangle / image     pr::UIRect / pr::Image (platform/components/widgets.h), kept as
//   pr::Ref<> sprite renderer / text   pr::SpriteRenderer / pr::Text, kept as pr::Ref<> material
//   pr::Material, kept as std::weak_ptr (the renderer owns it) colour gradient pr::Gradient
//   (platform/services/graphics/gradient.h) rotation                 pr::Rotation (unit
//   quaternion); Q(e) is pr::Rotation::Euler(e) Vector2 / Vector3 / Colour   pr::Vector2 /
//   pr::Vector3 / pr::Colour
//
// Headers under tween/detail/ are the library's own workings: game code includes the facade
// (tween/plindo.h) and the operation headers, never those.
//
// Operations, the facade and the host keep the names the designers know them by (lower camel
// case fields, `_name` constructor parameters); private fields carry a trailing underscore and
// are read through an accessor of the field's own name.

#include <functional>
#include <utility>

#include "platform/services/routine.h"

namespace PlindoUtilities {

using CompletionAction = std::function<void()>;
using ValueCallback = std::function<void(float)>;

// `first` then `second`; an empty side drops out, so combining nothing gives nothing.
CompletionAction CombineActions(CompletionAction first, CompletionAction second);

}  // namespace PlindoUtilities

// The one thing every operation can do: hand out a fresh routine that performs it once when the
// host runs it. Execute does not start the routine; each call gives a new one.
class IPlindoOperation {
  public:
    virtual ~IPlindoOperation() = default;
    virtual pr::Routine Execute() = 0;

  protected:
    IPlindoOperation() = default;
    IPlindoOperation(const IPlindoOperation&) = default;
    IPlindoOperation& operator=(const IPlindoOperation&) = default;
};

namespace PlindoUtilities {

// The fields every single-phase operation has, in the order each one declares them: startValue
// (public, writable: the facade's overloads with an explicit start overwrite it), then
// OnComplete, target, endValue, duration and delay, private and read through accessors. The
// completion action is combined into an initially empty one, so an absent action stays absent.
// A derived constructor may still adjust endValue_ once startValue is known (relative variants).
template <class Value, class Target>
class ValueOperation : public IPlindoOperation {
  public:
    Value startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const Target& target() const { return target_; }
    const Value& endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

  protected:
    ValueOperation(Value start, Target _target, Value end, float _duration, float _delay,
                   CompletionAction _onComplete)
        : startValue(std::move(start)),
          OnComplete_(CombineActions({}, std::move(_onComplete))),
          target_(std::move(_target)),
          endValue_(std::move(end)),
          duration_(_duration),
          delay_(_delay) {}

    CompletionAction OnComplete_;
    Target target_;
    Value endValue_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities
