/*
 * Derives a material's shading class from its shader name and clamped gloss, and its gradient
 * shader from the name alone; a null material gets the fallback gloss of 0.25 and so comes out
 * Satin.
 */
#include "platform/render/material_class.h"

#include <algorithm>
#include <string>

#include "platform/services/graphics/material.h"

namespace pr {

float FloatOr(const Material* m, const char* name, float fallback) {
    return m && m->HasProperty(name) ? m->GetFloat(name) : fallback;
}

float GlossOf(const Material* m) {
    return std::clamp(FloatOr(m, "_Glossiness", 0.25f), 0.0f, 1.0f);
}

MaterialClass ClassOf(const Material* m) {
    if (m && m->shader && m->shader->name == Shaders::kUnlit) return MaterialClass::Unlit;
    const float gloss = GlossOf(m);
    // The limits are tested upwards, so each test needs only its upper bound: 0.11 is already
    // Satin, 0.5 Glossy and 0.8 Mirror.
    if (gloss < kMatteBelow) return MaterialClass::Matte;
    if (gloss < kSatinBelow) return MaterialClass::Satin;
    return gloss >= kMirrorFrom ? MaterialClass::Mirror : MaterialClass::Glossy;
}

GradientShader GradientShaderOf(const Material* m) {
    if (!m || !m->shader) return GradientShader::None;
    const std::string& n = m->shader->name;
    if (n == Shaders::kLinearAlphaGradient) return GradientShader::LinearAlpha;
    if (n == Shaders::kLinearGradient) return GradientShader::Linear;
    if (n == Shaders::kRadialAlphaGradient) return GradientShader::RadialAlpha;
    return GradientShader::None;
}

}  // namespace pr
