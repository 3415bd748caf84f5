#include "tween/color_operations.h"

#include "platform/world/game_object.h"
#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::Material {

namespace {
std::shared_ptr<pr::Material> OwnMaterialOf(pr::Transform& t) {
    pr::MeshRenderer* renderer = t.gameObject().GetComponent<pr::MeshRenderer>();
    return renderer ? renderer->materialInstance() : nullptr;
}
}  // namespace

ColorMaterial::ColorMaterial(pr::Transform& _target, pr::Colour _endValue, float _duration,
                             float _delay, CompletionAction _onComplete)
    : ValueOperation({}, OwnMaterialOf(_target), _endValue, _duration, _delay,
                     std::move(_onComplete)) {
    const auto material = target_.lock();
    startValue = material ? material->color() : pr::Colour{};
}

pr::Routine ColorMaterial::Execute() {
    return detail::StandardTween<true>(detail::StateOf<pr::Colour>(*this, target_),
                                       [](const std::weak_ptr<pr::Material>& target, pr::Colour v) {
                                           const auto material = target.lock();
                                           if (!material) return false;
                                           material->SetColor(v);
                                           return true;
                                       });
}

}  // namespace PlindoUtilities::Material

namespace PlindoUtilities::UI {

ColorImageUI::ColorImageUI(pr::Colour start, pr::Colour _endValue, float _duration, float _delay,
                           CompletionAction _onComplete)
    : startValue(start),
      OnComplete_(CombineActions({}, std::move(_onComplete))),
      endValue_(_endValue),
      duration_(_duration),
      delay_(_delay) {}

ColorImageUI::ColorImageUI(pr::Image& _target, pr::Colour _endValue, float _duration, float _delay,
                           CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target_ = _target;
}

ColorImageUI::ColorImageUI(pr::SpriteRenderer& _target, pr::Colour _endValue, float _duration,
                           float _delay, CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target2_ = _target;
}

ColorImageUI::ColorImageUI(pr::Text& _target, pr::Colour _endValue, float _duration, float _delay,
                           CompletionAction _onComplete)
    : ColorImageUI(_target.color, _endValue, _duration, _delay, std::move(_onComplete)) {
    target3_ = _target;
}

namespace {
// The targets of one colour tween; whichever is still there takes the colour, in this order.
struct ColourTargets {
    pr::Ref<pr::Image> image;
    pr::Ref<pr::SpriteRenderer> sprite;
    pr::Ref<pr::Text> text;

    pr::Colour* Slot() const {
        if (pr::Image* i = image.get()) return &i->color;
        if (pr::SpriteRenderer* s = sprite.get()) return &s->color;
        if (pr::Text* t = text.get()) return &t->color;
        return nullptr;
    }
};
}  // namespace

pr::Routine ColorImageUI::Execute() {
    return detail::StandardTween<true>(
        detail::StateOf<pr::Colour>(*this, ColourTargets{target_, target2_, target3_}),
        [](const ColourTargets& targets, pr::Colour v) {
            pr::Colour* slot = targets.Slot();
            if (!slot) return false;
            *slot = v;
            return true;
        });
}

}  // namespace PlindoUtilities::UI
