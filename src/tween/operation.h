#pragma once
// The building blocks every tween operation shares: the completion and value callback types,
// the operation interface and the way completion actions combine.
//
// How the library's vocabulary maps onto C++:
//   completion action        std::function<void()>; an empty function means "none"
//   value callback           std::function<void(float)>
//   routine handle           pr::RoutineHandle; a null handle (IsNull()) means "no handle"
//   target (transform)       pr::Transform& at the call, kept as a weak pr::Ref<pr::Transform>
//   UI rectangle / image     pr::UIRect / pr::Image (platform/ui/widgets.h), kept as pr::Ref<>
//   sprite renderer / text   pr::SpriteRenderer / pr::Text, kept as pr::Ref<>
//   material                 pr::Material, kept as std::weak_ptr (the renderer owns it)
//   colour gradient          pr::Gradient (platform/render/gradient.h)
//   rotation                 pr::Rotation (unit quaternion); Q(e) is pr::Rotation::Euler(e)
//   Vector2 / Vector3 / Colour   pr::Vector2 / pr::Vector3 / pr::Colour
//
// Operations, the facade and the host keep the names the designers know them by (lower camel
// case fields, `_name` constructor parameters); private fields carry a trailing underscore and
// are read through an accessor of the field's own name.

#include <functional>
#include <utility>

#include "platform/routine.h"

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
