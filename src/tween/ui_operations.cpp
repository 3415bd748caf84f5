/*
 * Tweens an anchored position, a local rotation and an image's fill amount. Each constructor
 * settles the start and end values, and Execute() hands that state to StandardTween together with
 * a small function that writes one value to the target. The writer looks its target up again on
 * each call and returns false once it has gone, which ends the routine without its completion
 * action.
 */
#include "tween/ui_operations.h"

#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::UI {

PositionUI::PositionUI(pr::UIRect& _target, pr::Vector2 _endValue, float _duration, float _delay,
                       CompletionAction _onComplete, bool isAdd)
    : ValueOperation(_target.anchoredPosition(), _target, _endValue, _duration, _delay,
                     std::move(_onComplete)) {
    // The start was read at construction, so the sum does not follow moves made during the delay:
    // start (10, 20) with _endValue (5, 0) ends at (15, 20).
    if (isAdd) endValue_ = _endValue + startValue;
}

pr::Routine PositionUI::Execute() {
    return detail::StandardTween<true>(detail::StateOf<pr::Vector2>(*this, target_),
                                       [](const pr::Ref<pr::UIRect>& target, pr::Vector2 v) {
                                           // The element may be destroyed between two frames, so
                                           // the pointer is fetched for this write and not kept.
                                           pr::UIRect* rect = target.get();
                                           if (!rect) return false;
                                           rect->SetAnchoredPosition(v);
                                           return true;
                                       });
}

RotationUI::RotationUI(pr::Transform& _target, float _endValue, float _duration, float _delay,
                       CompletionAction _onComplete, bool isAdd)
    : ValueOperation(_target.localRotation(), _target, pr::Rotation::Euler({0, 0, _endValue}),
                     _duration, _delay, std::move(_onComplete)) {
    // The order matters because rotations do not commute: the added turn stands on the left so
    // that it comes after the starting one. From a pure z turn of 30 degrees, adding 90 ends at
    // 120.
    if (isAdd) endValue_ = endValue_ * startValue;
}

pr::Routine RotationUI::Execute() {
    return detail::StandardTween<true>(detail::StateOf<pr::Rotation>(*this, target_),
                                       [](const pr::Ref<pr::Transform>& target, pr::Rotation v) {
                                           pr::Transform* tr = target.get();
                                           if (!tr) return false;
                                           tr->SetLocalRotation(v);
                                           return true;
                                       });
}

// The start comes from the caller and the image's current fill is not read, so an image showing
// another amount jumps when the first value is written.
FillImageUI::FillImageUI(pr::Image& _target, float _startValue, float _endValue, float _duration,
                         float _delay, CompletionAction _onComplete)
    : ValueOperation(_startValue, _target, _endValue, _duration, _delay, std::move(_onComplete)) {}

pr::Routine FillImageUI::Execute() {
    return detail::StandardTween<true>(detail::StateOf<float>(*this, target_),
                                       [](const pr::Ref<pr::Image>& target, float v) {
                                           pr::Image* image = target.get();
                                           if (!image) return false;
                                           image->fillAmount = v;
                                           return true;
                                       });
}

}  // namespace PlindoUtilities::UI
