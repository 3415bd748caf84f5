#pragma once
// Plindo: one call builds one tween operation, starts its routine on the hidden RoutineHost and
// returns the routine handle, which the caller may keep to stop the tween early or drop.
//
//   using PlindoUtilities::Plindo;
//   Plindo::LocalPosition(button.transform(), {0, -300, 0}, 0.3f, /*delay*/ 1.0f,
//                         [this] { ShowNextStep(); });
//   pr::RoutineHandle spin = Plindo::LocalEulerAdd(pipe, {0, -6000, 0}, 8.0f);
//   RoutineHost::StopOne(spin);
//
// Conventions shared by every method:
//   - the target comes first (a pr::Transform&; UI and colour methods look up the component they
//     need on its object), `delay` (default 0) and `onComplete` (default none) come last;
//   - start values and relative ends are read from the target at the call, not when the delay
//     ends; overloads with an explicit start leave the target untouched until the first step;
//   - without a delay the first step runs inside the call with this frame's time step, so the
//     value at progress 0 is never written; the exact end value and the completion action come
//     one frame after the step that reached progress 1;
//   - no method stops or replaces a tween already running on the same target;
//   - a missing component is logged as an error, nothing starts and the handle is null;
//   - a tween whose target is destroyed while it runs ends quietly at its next step: nothing is
//     written and its completion action does not run;
//   - a duration of 0 or less (or not a number) reaches the end at the first step.
// Type mapping and the operation classes: see tween/operation.h and the headers included below.

#include <memory>
#include <type_traits>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/services/graphics/gradient.h"
#include "platform/services/graphics/material.h"
#include "platform/services/routine.h"
#include "platform/world/transform.h"
#include "tween/bounce.h"
#include "tween/color_operations.h"
#include "tween/gradient_operations.h"
#include "tween/interpolation.h"
#include "tween/move_operations.h"
#include "tween/operation.h"
#include "tween/routine_host.h"
#include "tween/shaking.h"
#include "tween/shaking_ui.h"
#include "tween/ui_operations.h"

namespace PlindoUtilities {

class Plindo {
  public:
    Plindo() = delete;

    using Handle = pr::RoutineHandle;
    using Action = CompletionAction;

    // --- float
    // Calls callBack with each new value; the callback is required.
    static Handle Interp(ValueCallback callBack, float startValue, float endValue, float duration,
                         float delay = 0, Action onComplete = {});

    // --- positions (local: parent space; without Local: world space)
    static Handle LocalPosition(pr::Transform& target, pr::Vector3 endValue, float duration,
                                float delay = 0, Action onComplete = {});
    static Handle LocalPosition(pr::Transform& target, pr::Vector3 startValue, pr::Vector3 endValue,
                                float duration, float delay = 0, Action onComplete = {});
    static Handle LocalPositionAdd(pr::Transform& target, pr::Vector3 endValue, float duration,
                                   float delay = 0, Action onComplete = {});
    static Handle Position(pr::Transform& target, pr::Vector3 endValue, float duration,
                           float delay = 0, Action onComplete = {});
    static Handle Position(pr::Transform& target, pr::Vector3 startValue, pr::Vector3 endValue,
                           float duration, float delay = 0, Action onComplete = {});
    static Handle PositionAdd(pr::Transform& target, pr::Vector3 endValue, float duration,
                              float delay = 0, Action onComplete = {});

    // --- rotations, from Euler angles in degrees; the Add forms end at Euler(endValue) * current
    static Handle LocalEuler(pr::Transform& target, pr::Vector3 endValue, float duration,
                             float delay = 0, Action onComplete = {});
    static Handle LocalEuler(pr::Transform& target, pr::Vector3 startValue, pr::Vector3 endValue,
                             float duration, float delay = 0, Action onComplete = {});
    static Handle LocalEulerAdd(pr::Transform& target, pr::Vector3 endValue, float duration,
                                float delay = 0, Action onComplete = {});
    static Handle Euler(pr::Transform& target, pr::Vector3 endValue, float duration,
                        float delay = 0, Action onComplete = {});
    static Handle Euler(pr::Transform& target, pr::Vector3 startValue, pr::Vector3 endValue,
                        float duration, float delay = 0, Action onComplete = {});
    static Handle EulerAdd(pr::Transform& target, pr::Vector3 endValue, float duration,
                           float delay = 0, Action onComplete = {});

    // --- local scale
    static Handle Scale(pr::Transform& target, pr::Vector3 endValue, float duration,
                        float delay = 0, Action onComplete = {});
    static Handle Scale(pr::Transform& target, pr::Vector3 startValue, pr::Vector3 endValue,
                        float duration, float delay = 0, Action onComplete = {});
    static Handle ScaleMultiply(pr::Transform& target, float multiplier, float duration,
                                float delay = 0, Action onComplete = {});
    // Ends at 0.001 per axis; with disableObject the object is deactivated after onComplete.
    static Handle ScaleTo0(pr::Transform& target, float duration, float delay = 0,
                           bool disableObject = true, Action onComplete = {});
    // A captureless lambda or a function pointer would reach disableObject as `true` (through
    // its conversion to a pointer): an action in that place is refused at compile time. Pass
    // the flag before the action.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, bool> && std::is_invocable_v<F>) static Handle
        ScaleTo0(pr::Transform& target, float duration, float delay, F&& disableObject,
                 Action onComplete = {}) = delete;

    // --- bounces of the local scale (value2 defaults to the current scale)
    static Handle Bounce(pr::Transform& target, pr::Vector3 value1, float duration1,
                         float duration2, float delay = 0, Action onComplete = {});
    static Handle Bounce(pr::Transform& target, pr::Vector3 value1, pr::Vector3 value2,
                         float duration1, float duration2, float delay = 0, Action onComplete = {});
    // Start from zero; the object is activated at the call if it is off.
    static Handle BounceFrom0(pr::Transform& target, pr::Vector3 value1, float duration1,
                              float duration2, float delay = 0, Action onComplete = {});
    static Handle BounceFrom0(pr::Transform& target, pr::Vector3 value1, pr::Vector3 value2,
                              float duration1, float duration2, float delay = 0,
                              Action onComplete = {});
    // Five numbers after the target fit both multiplier overloads (one or two multipliers, with
    // or without a delay); pass onComplete, even an empty CompletionAction, to say which.
    static Handle BounceMultiply(pr::Transform& target, float multiplier1, float duration1,
                                 float duration2, float delay = 0, Action onComplete = {});
    static Handle BounceMultiply(pr::Transform& target, float multiplier1, float multiplier2,
                                 float duration1, float duration2, float delay = 0,
                                 Action onComplete = {});
    // Start from zero; the object's activation is left as it is.
    static Handle BounceMultiplyFrom0(pr::Transform& target, float multiplier1, float duration1,
                                      float duration2, float delay = 0, Action onComplete = {});
    static Handle BounceMultiplyFrom0(pr::Transform& target, float multiplier1, float multiplier2,
                                      float duration1, float duration2, float delay = 0,
                                      Action onComplete = {});

    // --- shakes of the local rotation about the object's own axes, weighted by axes
    static Handle Shaking(pr::Transform& target, pr::Vector3 axes, float intensity, int nbrOfShake,
                          float totalDuration, float delay = 0, Action onComplete = {});
    static Handle Shaking(pr::Transform& target, pr::Vector3 axes, pr::Vector3 intensity,
                          int nbrOfShake, float totalDuration, float delay = 0,
                          Action onComplete = {});

    // --- UI elements (need a UI rectangle, except ShakingUI; FillImageUI needs an image)
    static Handle PositionUI(pr::Transform& target, pr::Vector2 endValue, float duration,
                             float delay = 0, Action onComplete = {});
    static Handle PositionUI(pr::Transform& target, pr::Vector2 startValue, pr::Vector2 endValue,
                             float duration, float delay = 0, Action onComplete = {});
    // Moves by (x, y) of endValue; z is dropped.
    static Handle PositionAddUI(pr::Transform& target, pr::Vector3 endValue, float duration,
                                float delay = 0, Action onComplete = {});
    // EulerUI(target, a, b, c) fits both overloads; pass onComplete to pick the one with a start.
    static Handle EulerUI(pr::Transform& target, float endValue, float duration, float delay = 0,
                          Action onComplete = {});
    static Handle EulerUI(pr::Transform& target, float startValue, float endValue, float duration,
                          float delay = 0, Action onComplete = {});
    static Handle EulerAddUI(pr::Transform& target, float endValue, float duration, float delay = 0,
                             Action onComplete = {});
    static Handle ShakingUI(pr::Transform& target, float intensity, int nbrOfShake,
                            float totalDuration, float delay = 0, Action onComplete = {});
    // From 0 to 1.
    static Handle FillImageUI(pr::Transform& target, float duration, float delay = 0,
                              Action onComplete = {});
    static Handle FillImageUI(pr::Transform& target, float startValue, float endValue,
                              float duration, float delay = 0, Action onComplete = {});

    // --- colours: the mesh renderer's own material
    static Handle ColorMaterial(pr::Transform& target, pr::Colour endValue, float duration,
                                float delay = 0, Action onComplete = {});
    static Handle ColorMaterial(pr::Transform& target, pr::Colour startValue, pr::Colour endValue,
                                float totalDuration, float delay = 0, Action onComplete = {});
    static Handle OpacityMaterial(pr::Transform& target, float opacity, float duration,
                                  float delay = 0, Action onComplete = {});

    // --- colours: the image, else the sprite renderer, else the UI text of the object
    static Handle ColorImageUI(pr::Transform& target, pr::Colour endValue, float duration,
                               float delay = 0, Action onComplete = {});
    static Handle ColorImageUI(pr::Transform& target, pr::Colour startValue, pr::Colour endValue,
                               float duration, float delay = 0, Action onComplete = {});
    static Handle OpacityImageUI(pr::Transform& target, float opacity, float duration,
                                 float delay = 0, Action onComplete = {});

    // --- gradients
    static std::shared_ptr<pr::Material> GradientMaterialCreator(
        const pr::Gradient& gradient,
        GradientCreator::GradientType gradientType = GradientCreator::GradientType::LinearAlpha);
    // Gives the image (else the sprite renderer) of the object a new gradient material, one
    // colour key per frame after the delay.
    static Handle GradientImageUI(
        pr::Transform& target, std::shared_ptr<const pr::Gradient> gradient, float delay = 0,
        Action onComplete = {},
        UI::GradientUI::GradientType gradientType = UI::GradientUI::GradientType::LinearAlpha);

    // Error logs of the component tests.
    static constexpr const char* kNotUiElement = "Le composant n'est pas un élément d'UI";
    static constexpr const char* kNotImage = "Le composant n'est pas une image";
    // Material colour methods on an object without a mesh renderer.
    static constexpr const char* kNoMeshRenderer = "Le composant n'a pas de MeshRenderer";

  private:
    template <class Op>
    static Handle Start(Op op);
};

}  // namespace PlindoUtilities
