#include "tween/gradient_operations.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/services/graphics/material.h"
#include "platform/world/world.h"

namespace PlindoUtilities {

std::string GradientShaderName(int gradientType) {
    switch (gradientType) {
        case 0:
            return pr::Shaders::kLinearAlphaGradient;
        case 1:
            return pr::Shaders::kLinearGradient;
        case 2:
            return pr::Shaders::kRadialAlphaGradient;
        default:
            return "";
    }
}

namespace {

constexpr std::array<float, 5> kAlphaAnchors{0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
constexpr std::array<float, 5> kAlphas{1, 1, 1, 1, 1};

// Colour anchors spread evenly over [0, 1]. A lone key sits at 0 rather than at 0 / 0.
float Anchor(size_t index, size_t count) {
    if (count < 2) return 0.0f;
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

// The gradient shaders hold kGradientCapacity stops and draw the first ones of a longer
// gradient. Said once per world: a gradient rebuilt every frame must not flood the log.
struct CapacityWarning {
    bool given = false;
};

void WarnPastCapacity(size_t keyCount) {
    if (keyCount <= static_cast<size_t>(pr::Shaders::kGradientCapacity)) return;
    pr::World* world = pr::World::Current();
    if (!world || world->PerWorld<CapacityWarning>().given) return;
    world->PerWorld<CapacityWarning>().given = true;
    world->log().Write(pr::LogLevel::Warning, "A gradient of " + std::to_string(keyCount) +
                                                  " colour keys is drawn from its first " +
                                                  std::to_string(pr::Shaders::kGradientCapacity) +
                                                  " only");
}

// `keyCount` is the gradient's key count as last read, which is what "_ColorCount" reports even
// when keys were removed while the colours were being collected.
void SetProperties(pr::Material& m, std::vector<pr::Colour> colours, std::vector<float> anchors,
                   size_t keyCount, const std::array<float, 5>& alphas,
                   const std::array<float, 5>& alphaAnchors) {
    WarnPastCapacity(keyCount);
    const int colourCount = static_cast<int>(keyCount);
    m.SetColorArray("_Colors", std::move(colours));
    m.SetFloatArray("_ColorAnchors", std::move(anchors));
    m.SetFloatArray("_Alphas", {alphas.begin(), alphas.end()});
    m.SetFloatArray("_AlphaAnchors", {alphaAnchors.begin(), alphaAnchors.end()});
    m.SetInt("_ColorCount", colourCount);
    m.SetInt("_AlphaCount", static_cast<int>(alphas.size()));
}

// An unknown name finds no shader; the material is still built, drawn with the default.
const pr::Shader* ShaderFor(int gradientType) {
    return pr::ShaderRegistry::Current().Find(GradientShaderName(gradientType));
}

}  // namespace

GradientCreator::GradientCreator(const pr::Gradient& _gradient, GradientType gradientType)
    : gradient_(&_gradient),
      shader_(ShaderFor(static_cast<int>(gradientType))),
      alphaAnchors_(kAlphaAnchors),
      alphas_(kAlphas) {}

std::shared_ptr<pr::Material> GradientCreator::ExecuteReturn() const {
    std::vector<pr::Colour> colours;
    std::vector<float> anchors;
    auto material = std::make_shared<pr::Material>(shader_);
    const auto& keys = gradient_->colorKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        colours.push_back(keys[i].colour);
        anchors.push_back(Anchor(i, keys.size()));
    }
    SetProperties(*material, std::move(colours), std::move(anchors), keys.size(), alphas_,
                  alphaAnchors_);
    return material;
}

namespace {
pr::Routine OneFrame() {
    co_await pr::NextFrame();
}
}  // namespace

pr::Routine GradientCreator::Execute() {
    return OneFrame();
}

}  // namespace PlindoUtilities

namespace PlindoUtilities::UI {

GradientUI::GradientUI(std::shared_ptr<const pr::Gradient> _gradient, GradientType gradientType,
                       float _delay, CompletionAction _onComplete)
    : OnComplete(CombineActions({}, std::move(_onComplete))),
      gradient_(std::move(_gradient)),
      shader_(ShaderFor(static_cast<int>(gradientType))),
      alphaAnchors_(kAlphaAnchors),
      alphas_(kAlphas),
      delay_(_delay) {}

GradientUI::GradientUI(pr::Image& _target, std::shared_ptr<const pr::Gradient> _gradient,
                       GradientType gradientType, float _delay, CompletionAction _onComplete)
    : GradientUI(std::move(_gradient), gradientType, _delay, std::move(_onComplete)) {
    target_ = _target;
}

GradientUI::GradientUI(pr::SpriteRenderer& _target, std::shared_ptr<const pr::Gradient> _gradient,
                       GradientType gradientType, float _delay, CompletionAction _onComplete)
    : GradientUI(std::move(_gradient), gradientType, _delay, std::move(_onComplete)) {
    target2_ = _target;
}

namespace {

// One colour key a frame; the key count is read afresh each time, so keys added or removed
// meanwhile are seen. The material goes to the target the operation was built for; if that
// target has gone by then, nothing is assigned and the completion action does not run.
pr::Routine BuildGradient(GradientUI op) {
    if (op.delay() > 0) co_await pr::WaitSeconds(op.delay());
    std::vector<pr::Colour> colours;
    std::vector<float> anchors;
    auto material = std::make_shared<pr::Material>(op.shader());
    const pr::Gradient* gradient = op.gradient().get();
    if (gradient) {
        colours.reserve(gradient->colorKeys.size());
        anchors.reserve(gradient->colorKeys.size());
    }
    size_t keyCount = 0;
    for (size_t z = 0; gradient && z < (keyCount = gradient->colorKeys.size()); ++z) {
        colours.push_back(gradient->colorKeys[z].colour);
        anchors.push_back(Anchor(z, gradient->colorKeys.size()));
        co_await pr::NextFrame();
    }
    SetProperties(*material, std::move(colours), std::move(anchors), keyCount, op.alphas(),
                  op.alphaAnchors());
    if (!op.target().IsNull()) {
        pr::Image* image = op.target().get();
        if (!image) co_return;
        image->material = std::move(material);
    } else {
        pr::SpriteRenderer* sprite = op.target2().get();
        if (!sprite) co_return;
        sprite->material = std::move(material);
    }
    if (op.OnComplete) op.OnComplete();
}

}  // namespace

pr::Routine GradientUI::Execute() {
    return BuildGradient(*this);
}

}  // namespace PlindoUtilities::UI
