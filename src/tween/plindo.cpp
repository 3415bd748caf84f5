/*
 * Turns each tween request into an operation object and hands it to the shared RoutineHost through
 * Start, which returns the routine's handle. The methods first settle what the operation needs:
 * they look up components, convert angles, and work out ends that depend on the target's current
 * value. Methods that need a certain component test for it before building anything, so a failed
 * test leaves the target unchanged. Overloads with an explicit start build the operation first,
 * then overwrite its startValue before starting it. The file keeps no state of its own; running
 * tweens belong to the host.
 */
#include "tween/plindo.h"

#include "platform/core/log.h"
#include "platform/world/game_object.h"

namespace PlindoUtilities {

using pr::Colour;
using pr::Transform;
using pr::Vector2;
using pr::Vector3;

// The header only declares this template, so its definition must stay in this file, where the
// methods that use it are. The operation is taken by value and is gone once Start returns, so
// Execute() has to give the routine its own hold on whatever later steps need.
template <class Op>
Plindo::Handle Plindo::Start(Op op) {
    return RoutineHost::Instance().StartRoutine(op.Execute());
}

namespace {

// T appears only in the return type and cannot be deduced, so callers name it. The result is null
// when the object has no such component.
template <class T>
T* Find(Transform& target) {
    return target.gameObject().GetComponent<T>();
}

// Logs the failure itself, so callers only test for null and return an empty handle. On that path
// their onComplete is destroyed without running, and a sequence chained on it goes no further.
pr::UIRect* RequireRect(Transform& target) {
    pr::UIRect* rect = Find<pr::UIRect>(target);
    if (!rect) pr::Log::Error(Plindo::kNotUiElement);
    return rect;
}

// Gives a bool rather than the renderer because the material operations take the Transform itself.
// Test it before any code that dereferences the renderer.
bool HasMeshRenderer(Transform& target) {
    if (Find<pr::MeshRenderer>(target)) return true;
    pr::Log::Error(Plindo::kNoMeshRenderer);
    return false;
}

// Image first, then sprite renderer, then text; null when none is there.
template <class Make>
auto WithColourTarget(Transform& target, Make make) -> decltype(make(std::declval<pr::Image&>())) {
    // The return type is fixed by calling make with an Image, so make must return that same type
    // for all three kinds; the lambdas below spell out Handle for this. At most one branch calls
    // make, and it does so before this function returns, which is why those lambdas may capture by
    // reference and move from onComplete. An object with both an image and a text has only its
    // image coloured.
    if (auto* image = Find<pr::Image>(target)) return make(*image);
    if (auto* sprite = Find<pr::SpriteRenderer>(target)) return make(*sprite);
    if (auto* text = Find<pr::Text>(target)) return make(*text);
    pr::Log::Error(Plindo::kNotImage);
    // Value-initialises make's return type, which is a null handle for the callers below.
    return {};
}

// Scales each axis by the same factor and so keeps proportions: (1, 2, 1) times 1.5 gives (1.5, 3,
// 1.5).
Vector3 Times(Vector3 v, float f) {
    return {v.x * f, v.y * f, v.z * f};
}

}  // namespace

// --- float

Plindo::Handle Plindo::Interp(ValueCallback callBack, float startValue, float endValue,
                              float duration, float delay, Action onComplete) {
    // Works on no Transform: the callback is the sole receiver of the values, so it is moved into
    // the operation along with the completion action.
    return Start(Float::Interpolation(startValue, endValue, duration, delay, std::move(callBack),
                                      std::move(onComplete)));
}

// --- positions

Plindo::Handle Plindo::LocalPosition(Transform& target, Vector3 endValue, float duration,
                                     float delay, Action onComplete) {
    return Start(Move::LocalPosition(target, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::LocalPosition(Transform& target, Vector3 startValue, Vector3 endValue,
                                     float duration, float delay, Action onComplete) {
    Move::LocalPosition op(target, endValue, duration, delay, std::move(onComplete));
    // Has to be set before Start, because without a delay the first step already runs inside that
    // call and would use the start taken from the target.
    op.startValue = startValue;
    return Start(std::move(op));
}

Plindo::Handle Plindo::LocalPositionAdd(Transform& target, Vector3 endValue, float duration,
                                        float delay, Action onComplete) {
    // The final true makes endValue an offset from the current local position: from (10, 0, 0), an
    // endValue of (0, 5, 0) ends at (10, 5, 0). As the end is fixed at the call, two delayed calls
    // of +5 made together at x = 0 both aim for 5, not 10.
    return Start(
        Move::LocalPosition(target, endValue, duration, delay, std::move(onComplete), true));
}

Plindo::Handle Plindo::Position(Transform& target, Vector3 endValue, float duration, float delay,
                                Action onComplete) {
    return Start(Move::Position(target, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::Position(Transform& target, Vector3 startValue, Vector3 endValue,
                                float duration, float delay, Action onComplete) {
    Move::Position op(target, endValue, duration, delay, std::move(onComplete));
    op.startValue = startValue;
    return Start(std::move(op));
}

Plindo::Handle Plindo::PositionAdd(Transform& target, Vector3 endValue, float duration, float delay,
                                   Action onComplete) {
    // Same offset flag as in LocalPositionAdd, here applied to the world position.
    return Start(Move::Position(target, endValue, duration, delay, std::move(onComplete), true));
}

// --- rotations

Plindo::Handle Plindo::LocalEuler(Transform& target, Vector3 endValue, float duration, float delay,
                                  Action onComplete) {
    // The angles are converted here, so the operation receives a rotation and not three separate
    // degrees.
    return Start(Move::LocalRotation(target, pr::Rotation::Euler(endValue), duration, delay,
                                     std::move(onComplete)));
}

Plindo::Handle Plindo::LocalEuler(Transform& target, Vector3 startValue, Vector3 endValue,
                                  float duration, float delay, Action onComplete) {
    Move::LocalRotation op(target, pr::Rotation::Euler(endValue), duration, delay,
                           std::move(onComplete));
    // startValue holds a rotation, so the start angles need the same conversion as the end.
    op.startValue = pr::Rotation::Euler(startValue);
    return Start(std::move(op));
}

Plindo::Handle Plindo::LocalEulerAdd(Transform& target, Vector3 endValue, float duration,
                                     float delay, Action onComplete) {
    // The flag turns the converted angles into a rotation applied on top of the current one, not
    // into angles added axis by axis.
    return Start(Move::LocalRotation(target, pr::Rotation::Euler(endValue), duration, delay,
                                     std::move(onComplete), true));
}

Plindo::Handle Plindo::Euler(Transform& target, Vector3 endValue, float duration, float delay,
                             Action onComplete) {
    return Start(Move::Rotation(target, pr::Rotation::Euler(endValue), duration, delay,
                                std::move(onComplete)));
}

Plindo::Handle Plindo::Euler(Transform& target, Vector3 startValue, Vector3 endValue,
                             float duration, float delay, Action onComplete) {
    Move::Rotation op(target, pr::Rotation::Euler(endValue), duration, delay,
                      std::move(onComplete));
    // Converted like the end, then assigned before Start for the same reason as in LocalPosition.
    op.startValue = pr::Rotation::Euler(startValue);
    return Start(std::move(op));
}

Plindo::Handle Plindo::EulerAdd(Transform& target, Vector3 endValue, float duration, float delay,
                                Action onComplete) {
    return Start(Move::Rotation(target, pr::Rotation::Euler(endValue), duration, delay,
                                std::move(onComplete), true));
}

// --- scale

Plindo::Handle Plindo::Scale(Transform& target, Vector3 endValue, float duration, float delay,
                             Action onComplete) {
    return Start(Move::Scale(target, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::Scale(Transform& target, Vector3 startValue, Vector3 endValue,
                             float duration, float delay, Action onComplete) {
    Move::Scale op(target, endValue, duration, delay, std::move(onComplete));
    op.startValue = startValue;
    return Start(std::move(op));
}

Plindo::Handle Plindo::ScaleMultiply(Transform& target, float multiplier, float duration,
                                     float delay, Action onComplete) {
    // The product is taken once, at the call, and becomes an absolute end: a scale of 2 with
    // multiplier 1.5 heads for 3, even if something else changes the scale during the delay.
    return Start(Move::Scale(target, Times(target.localScale(), multiplier), duration, delay,
                             std::move(onComplete)));
}

Plindo::Handle Plindo::ScaleTo0(Transform& target, float duration, float delay, bool disableObject,
                                Action onComplete) {
    // With the flag off, the caller's action goes through untouched and the object stays active at
    // its tiny scale.
    if (disableObject) {
        // The object is turned off after the caller's action, and only if it still exists.
        pr::Ref<pr::GameObject> object = target.gameObject();
        // The lambda holds a Ref and asks it for the object only on completion, since the caller's
        // action runs first and may have destroyed it. The scale is not restored: after this
        // tween, methods that default to the current scale start from 0.001, so pass them an
        // explicit value2 to bring the object back.
        onComplete = CombineActions(std::move(onComplete), [object] {
            if (pr::GameObject* o = object.get()) o->SetActive(false);
        });
    }
    return Start(
        Move::Scale(target, {0.001f, 0.001f, 0.001f}, duration, delay, std::move(onComplete)));
}

// --- bounces

Plindo::Handle Plindo::Bounce(Transform& target, Vector3 value1, float duration1, float duration2,
                              float delay, Action onComplete) {
    // The current scale serves as value2, so the bounce ends where it began. Called in the middle
    // of another scale tween, it takes the passing value as its end: at 1.15 on the way to 1.2, it
    // settles on 1.15 and not on the original 1.
    return Start(Move::Bounce(target, value1, target.localScale(), duration1, duration2, delay,
                              std::move(onComplete)));
}

Plindo::Handle Plindo::Bounce(Transform& target, Vector3 value1, Vector3 value2, float duration1,
                              float duration2, float delay, Action onComplete) {
    return Start(
        Move::Bounce(target, value1, value2, duration1, duration2, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::BounceFrom0(Transform& target, Vector3 value1, float duration1,
                                   float duration2, float delay, Action onComplete) {
    // The scale is read here, before the longer overload activates the object.
    return BounceFrom0(target, value1, target.localScale(), duration1, duration2, delay,
                       std::move(onComplete));
}

Plindo::Handle Plindo::BounceFrom0(Transform& target, Vector3 value1, Vector3 value2,
                                   float duration1, float duration2, float delay,
                                   Action onComplete) {
    Move::Bounce op(target, value1, value2, duration1, duration2, delay, std::move(onComplete),
                    true);
    // Activation comes after the operation is built and before it starts, so the object is already
    // on when the first step runs. It happens at once, even when a delay is given.
    if (!target.gameObject().activeSelf()) target.gameObject().SetActive(true);
    return Start(std::move(op));
}

Plindo::Handle Plindo::BounceMultiply(Transform& target, float multiplier1, float duration1,
                                      float duration2, float delay, Action onComplete) {
    // Read once and used for both the peak and the end: at scale 2 with multiplier1 1.2, the
    // bounce goes to 2.4 and back to 2.
    const Vector3 current = target.localScale();
    return Start(Move::Bounce(target, Times(current, multiplier1), current, duration1, duration2,
                              delay, std::move(onComplete)));
}

Plindo::Handle Plindo::BounceMultiply(Transform& target, float multiplier1, float multiplier2,
                                      float duration1, float duration2, float delay,
                                      Action onComplete) {
    const Vector3 current = target.localScale();
    // Both multipliers apply to the scale at the call and are not chained: scale 2 with 1.5 and
    // 0.5 gives 3, then 1.
    return Start(Move::Bounce(target, Times(current, multiplier1), Times(current, multiplier2),
                              duration1, duration2, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::BounceMultiplyFrom0(Transform& target, float multiplier1, float duration1,
                                           float duration2, float delay, Action onComplete) {
    const Vector3 current = target.localScale();
    // The final true asks for a start from zero, while the peak and end still come from the scale
    // read above. An object whose scale is already 0 gets 0 for both.
    return Start(Move::Bounce(target, Times(current, multiplier1), current, duration1, duration2,
                              delay, std::move(onComplete), true));
}

Plindo::Handle Plindo::BounceMultiplyFrom0(Transform& target, float multiplier1, float multiplier2,
                                           float duration1, float duration2, float delay,
                                           Action onComplete) {
    const Vector3 current = target.localScale();
    return Start(Move::Bounce(target, Times(current, multiplier1), Times(current, multiplier2),
                              duration1, duration2, delay, std::move(onComplete), true));
}

// --- shakes

Plindo::Handle Plindo::Shaking(Transform& target, Vector3 axes, float intensity, int nbrOfShake,
                               float totalDuration, float delay, Action onComplete) {
    // Spreads one strength over the three axes, so 10 becomes (10, 10, 10); axes then decides how
    // much of it each one receives.
    return Shaking(target, axes, Vector3{intensity, intensity, intensity}, nbrOfShake,
                   totalDuration, delay, std::move(onComplete));
}

Plindo::Handle Plindo::Shaking(Transform& target, Vector3 axes, Vector3 intensity, int nbrOfShake,
                               float totalDuration, float delay, Action onComplete) {
    return Start(Move::Shaking(target, axes, intensity, nbrOfShake, totalDuration, delay,
                               std::move(onComplete)));
}

// --- UI elements

Plindo::Handle Plindo::PositionUI(Transform& target, Vector2 endValue, float duration, float delay,
                                  Action onComplete) {
    pr::UIRect* rect = RequireRect(target);
    if (!rect) return {};
    // The operation works on the rectangle found above, not on the Transform, so the null test
    // must come first.
    return Start(UI::PositionUI(*rect, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::PositionUI(Transform& target, Vector2 startValue, Vector2 endValue,
                                  float duration, float delay, Action onComplete) {
    pr::UIRect* rect = RequireRect(target);
    if (!rect) return {};
    UI::PositionUI op(*rect, endValue, duration, delay, std::move(onComplete));
    op.startValue = startValue;
    return Start(std::move(op));
}

Plindo::Handle Plindo::PositionAddUI(Transform& target, Vector3 endValue, float duration,
                                     float delay, Action onComplete) {
    pr::UIRect* rect = RequireRect(target);
    if (!rect) return {};
    // From (100, 50), an endValue of (30, -10, 5) ends at (130, 40).
    return Start(UI::PositionUI(*rect, {endValue.x, endValue.y}, duration, delay,
                                std::move(onComplete), true));
}

Plindo::Handle Plindo::EulerUI(Transform& target, float endValue, float duration, float delay,
                               Action onComplete) {
    // The rectangle is only a condition here; the rotation operation is given the Transform.
    if (!RequireRect(target)) return {};
    return Start(UI::RotationUI(target, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::EulerUI(Transform& target, float startValue, float endValue, float duration,
                               float delay, Action onComplete) {
    if (!RequireRect(target)) return {};
    UI::RotationUI op(target, endValue, duration, delay, std::move(onComplete));
    // The single angle is a turn about z, in degrees. The end is passed as a plain float, but
    // startValue is a rotation and has to be built by hand.
    op.startValue = pr::Rotation::Euler({0, 0, startValue});
    return Start(std::move(op));
}

Plindo::Handle Plindo::EulerAddUI(Transform& target, float endValue, float duration, float delay,
                                  Action onComplete) {
    if (!RequireRect(target)) return {};
    return Start(UI::RotationUI(target, endValue, duration, delay, std::move(onComplete), true));
}

Plindo::Handle Plindo::ShakingUI(Transform& target, float intensity, int nbrOfShake,
                                 float totalDuration, float delay, Action onComplete) {
    // Makes no rectangle test, so this method logs nothing and starts on whatever target it is
    // given.
    return Start(
        UI::ShakingUI(target, intensity, nbrOfShake, totalDuration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::FillImageUI(Transform& target, float duration, float delay,
                                   Action onComplete) {
    return FillImageUI(target, 0, 1, duration, delay, std::move(onComplete));
}

Plindo::Handle Plindo::FillImageUI(Transform& target, float startValue, float endValue,
                                   float duration, float delay, Action onComplete) {
    // Looks for an image alone, without the sprite and text fallbacks of the colour methods. Both
    // ends come from the caller, so the image's present fill is not read here.
    pr::Image* image = Find<pr::Image>(target);
    if (!image) {
        pr::Log::Error(kNotImage);
        return {};
    }
    return Start(
        UI::FillImageUI(*image, startValue, endValue, duration, delay, std::move(onComplete)));
}

// --- material colours

Plindo::Handle Plindo::ColorMaterial(Transform& target, Colour endValue, float duration,
                                     float delay, Action onComplete) {
    if (!HasMeshRenderer(target)) return {};
    return Start(Material::ColorMaterial(target, endValue, duration, delay, std::move(onComplete)));
}

Plindo::Handle Plindo::ColorMaterial(Transform& target, Colour startValue, Colour endValue,
                                     float totalDuration, float delay, Action onComplete) {
    if (!HasMeshRenderer(target)) return {};
    Material::ColorMaterial op(target, endValue, totalDuration, delay, std::move(onComplete));
    op.startValue = startValue;
    return Start(std::move(op));
}

Plindo::Handle Plindo::OpacityMaterial(Transform& target, float opacity, float duration,
                                       float delay, Action onComplete) {
    if (!HasMeshRenderer(target)) return {};
    // Dereferenced without a test because HasMeshRenderer has just found the renderer. Red, green
    // and blue are copied so that only alpha differs: (0.2, 0.4, 0.6, 1) with opacity 0.25 ends at
    // (0.2, 0.4, 0.6, 0.25).
    Colour end = Find<pr::MeshRenderer>(target)->material().color();
    end.a = opacity;
    return Start(Material::ColorMaterial(target, end, duration, delay, std::move(onComplete)));
}

// --- image, sprite and text colours

Plindo::Handle Plindo::ColorImageUI(Transform& target, Colour endValue, float duration, float delay,
                                    Action onComplete) {
    // The lambda is generic because kind may be an Image, a SpriteRenderer or a Text; ColorImageUI
    // must be constructible from each of them.
    return WithColourTarget(target, [&](auto& kind) -> Handle {
        return Start(UI::ColorImageUI(kind, endValue, duration, delay, std::move(onComplete)));
    });
}

Plindo::Handle Plindo::ColorImageUI(Transform& target, Colour startValue, Colour endValue,
                                    float duration, float delay, Action onComplete) {
    return WithColourTarget(target, [&](auto& kind) -> Handle {
        UI::ColorImageUI op(kind, endValue, duration, delay, std::move(onComplete));
        op.startValue = startValue;
        return Start(std::move(op));
    });
}

Plindo::Handle Plindo::OpacityImageUI(Transform& target, float opacity, float duration, float delay,
                                      Action onComplete) {
    return WithColourTarget(target, [&](auto& kind) -> Handle {
        // Relies on all three component types having a color member. The colour is read at the
        // call, so red, green and blue end at the values they have now.
        const Colour current = kind.color;
        const Colour end{current.r, current.g, current.b, opacity};
        return Start(UI::ColorImageUI(kind, end, duration, delay, std::move(onComplete)));
    });
}

// --- gradients

std::shared_ptr<pr::Material> Plindo::GradientMaterialCreator(
    const pr::Gradient& gradient, GradientCreator::GradientType gradientType) {
    // Runs at once and returns the finished material; no routine or handle is involved.
    return GradientCreator(gradient, gradientType).ExecuteReturn();
}

Plindo::Handle Plindo::GradientImageUI(Transform& target,
                                       std::shared_ptr<const pr::Gradient> gradient, float delay,
                                       Action onComplete,
                                       UI::GradientUI::GradientType gradientType) {
    // Does not use WithColourTarget because text is not accepted here: an object with only a text
    // ends in the error below. Just one branch runs, so each may move from gradient and
    // onComplete. The gradient is shared because the routine can outlast this call.
    if (auto* image = Find<pr::Image>(target))
        return Start(UI::GradientUI(*image, std::move(gradient), gradientType, delay,
                                    std::move(onComplete)));
    if (auto* sprite = Find<pr::SpriteRenderer>(target))
        return Start(UI::GradientUI(*sprite, std::move(gradient), gradientType, delay,
                                    std::move(onComplete)));
    pr::Log::Error(kNotImage);
    return {};
}

}  // namespace PlindoUtilities
