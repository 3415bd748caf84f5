#pragma once
// Gradient materials: a colour gradient turned into a material for one of the three gradient
// sprite shaders, built at once (GradientCreator) or inside a routine that collects one colour
// key per frame and then hands the material to an image or a sprite renderer (GradientUI).
//
// Material properties set, for every type: "_Colors" (key colours in key order),
// "_ColorAnchors" (evenly spread over [0, 1], whatever the key times), "_Alphas" (five 1s),
// "_AlphaAnchors" (0, 0.3, 0.5, 0.7, 1), "_ColorCount", "_AlphaCount" (5).

#include <array>
#include <memory>
#include <string>

#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/ref.h"
#include "platform/services/graphics/gradient.h"
#include "platform/services/graphics/material.h"
#include "tween/operation.h"

namespace PlindoUtilities {

// Shader name for a gradient type value: 0, 1, 2 name the three gradient shaders, anything else
// gives the empty name.
std::string GradientShaderName(int gradientType);

class GradientCreator : public IPlindoOperation {
  public:
    enum class GradientType : int { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

    // The gradient is read, not copied: it must outlive the creator.
    explicit GradientCreator(const pr::Gradient& _gradient,
                             GradientType gradientType = GradientType::LinearAlpha);

    const pr::Gradient& gradient() const { return *gradient_; }
    const pr::Shader* shader() const { return shader_; }
    const std::array<float, 5>& alphaAnchors() const { return alphaAnchors_; }
    const std::array<float, 5>& alphas() const { return alphas_; }

    // A new material with the gradient's colour keys.
    std::shared_ptr<pr::Material> ExecuteReturn() const;
    // Waits one frame and ends; nothing else.
    pr::Routine Execute() override;

  private:
    const pr::Gradient* gradient_;
    const pr::Shader* shader_;
    std::array<float, 5> alphaAnchors_;
    std::array<float, 5> alphas_;
};

}  // namespace PlindoUtilities

namespace PlindoUtilities::UI {

class GradientUI : public IPlindoOperation {
  public:
    enum class GradientType : int { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

    // The gradient is shared, so edits made before its keys are read are seen.
    GradientUI(pr::Image& _target, std::shared_ptr<const pr::Gradient> _gradient,
               GradientType gradientType, float _delay, CompletionAction _onComplete = {});
    GradientUI(pr::SpriteRenderer& _target, std::shared_ptr<const pr::Gradient> _gradient,
               GradientType gradientType, float _delay, CompletionAction _onComplete = {});

    CompletionAction OnComplete;

    const pr::Ref<pr::Image>& target() const { return target_; }
    const pr::Ref<pr::SpriteRenderer>& target2() const { return target2_; }
    const std::shared_ptr<const pr::Gradient>& gradient() const { return gradient_; }
    const pr::Shader* shader() const { return shader_; }
    const std::array<float, 5>& alphaAnchors() const { return alphaAnchors_; }
    const std::array<float, 5>& alphas() const { return alphas_; }
    float delay() const { return delay_; }

    pr::Routine Execute() override;

  private:
    GradientUI(std::shared_ptr<const pr::Gradient> _gradient, GradientType gradientType,
               float _delay, CompletionAction _onComplete);

    pr::Ref<pr::Image> target_;
    pr::Ref<pr::SpriteRenderer> target2_;
    std::shared_ptr<const pr::Gradient> gradient_;
    const pr::Shader* shader_;
    std::array<float, 5> alphaAnchors_;
    std::array<float, 5> alphas_;
    float delay_;
};

}  // namespace PlindoUtilities::UI
