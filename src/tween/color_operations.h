#pragma once
// Colour tweens: a mesh renderer's own material colour, or the colour of an image, a sprite
// renderer or a UI text.

#include <memory>

#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/services/graphics/material.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::Material {

// The colour of the material instance of the mesh renderer on _target's object (objects that
// share the material asset are left alone). The object must carry a mesh renderer.
class ColorMaterial : public ValueOperation<pr::Colour, std::weak_ptr<pr::Material>> {
  public:
    ColorMaterial(pr::Transform& _target, pr::Colour _endValue, float _duration, float _delay,
                  CompletionAction _onComplete = {});
    pr::Routine Execute() override;
};

}  // namespace PlindoUtilities::Material

namespace PlindoUtilities::UI {

// One of three targets is set, by the constructor for its kind. Each step writes to the image if
// it is still there, else to the sprite renderer, else to the text.
class ColorImageUI : public IPlindoOperation {
  public:
    ColorImageUI(pr::Image& _target, pr::Colour _endValue, float _duration, float _delay,
                 CompletionAction _onComplete = {});
    ColorImageUI(pr::SpriteRenderer& _target, pr::Colour _endValue, float _duration, float _delay,
                 CompletionAction _onComplete = {});
    ColorImageUI(pr::Text& _target, pr::Colour _endValue, float _duration, float _delay,
                 CompletionAction _onComplete = {});

    pr::Colour startValue;

    const CompletionAction& OnComplete() const { return OnComplete_; }
    const pr::Ref<pr::Image>& target() const { return target_; }
    const pr::Ref<pr::SpriteRenderer>& target2() const { return target2_; }
    const pr::Ref<pr::Text>& target3() const { return target3_; }
    pr::Colour endValue() const { return endValue_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    ColorImageUI(pr::Colour start, pr::Colour _endValue, float _duration, float _delay,
                 CompletionAction _onComplete);

    CompletionAction OnComplete_;
    pr::Ref<pr::Image> target_;
    pr::Ref<pr::SpriteRenderer> target2_;
    pr::Ref<pr::Text> target3_;
    pr::Colour endValue_;
    float duration_;
    float delay_;
};

}  // namespace PlindoUtilities::UI
