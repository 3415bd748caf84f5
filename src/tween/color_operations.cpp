#include "tween/color_operations.h"

#include "platform/game_object.h"
#include "tween/standard_tween.h"

namespace PlindoUtilities::Material {

namespace {
std::shared_ptr<pr::Material> OwnMaterialOf(pr::Transform& t) {
    pr::MeshRenderer* renderer = t.gameObject().GetComponent<pr::MeshRenderer>();
    return renderer ? renderer->materialInstance() : nullptr;
}
}  // namespace

ColorMaterial::ColorMaterial(pr::Transform& _target, pr::Colour _endValue, float _duration,
                             float _delay, CompletionAction _onComplete)
    : OnComplete_(CombineActions({}, std::move(_onComplete))), target_(OwnMaterialOf(_target)),
      endValue_(_endValue), duration_(_duration), delay_(_delay) {
    const auto material = target_.lock();
    startValue = material ? material->color() : pr::Colour{};
}

pr::Routine ColorMaterial::Execute() {
    return detail::StandardTween(
        *this,
        [](const ColorMaterial& op, float t) {
            const auto material = op.target().lock();
            if (!material) return false;
            material->SetColor(pr::Colour::Lerp(op.startValue, op.endValue(), t));
            return true;
        },
        [](const ColorMaterial& op) {
            const auto material = op.target().lock();
            if (!material) return false;
            material->SetColor(op.endValue());
            return true;
        });
}

}  // namespace PlindoUtilities::Material

namespace PlindoUtilities::UI {

ColorImageUI::ColorImageUI(pr::Colour start, pr::Colour _endValue, float _duration, float _delay,
                           CompletionAction _onComplete)
    : startValue(start), OnComplete_(CombineActions({}, std::move(_onComplete))),
      endValue_(_endValue), duration_(_duration), delay_(_delay) {}

ColorImageUI::ColorImageUI(pr::Image& _target, pr::Colour _endValue, float _duration,
                           float _delay, CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target_ = _target;
}

ColorImageUI::ColorImageUI(pr::SpriteRenderer& _target, pr::Colour _endValue, float _duration,
                           float _delay, CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target2_ = _target;
}

ColorImageUI::ColorImageUI(pr::Text& _target, pr::Colour _endValue, float _duration,
                           float _delay, CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target3_ = _target;
}

namespace {
// The colour of whichever target is still there, in the order image, sprite, text.
pr::Colour* ColourSlot(const ColorImageUI& op) {
    if (pr::Image* image = op.target().get()) return &image->color;
    if (pr::SpriteRenderer* sprite = op.target2().get()) return &sprite->color;
    if (pr::Text* text = op.target3().get()) return &text->color;
    return nullptr;
}
}  // namespace

pr::Routine ColorImageUI::Execute() {
    return detail::StandardTween(
        *this,
        [](const ColorImageUI& op, float t) {
            pr::Colour* slot = ColourSlot(op);
            if (!slot) return false;
            *slot = pr::Colour::Lerp(op.startValue, op.endValue(), t);
            return true;
        },
        [](const ColorImageUI& op) {
            pr::Colour* slot = ColourSlot(op);
            if (!slot) return false;
            *slot = op.endValue();
            return true;
        });
}

}  // namespace PlindoUtilities::UI
