// What a material asks of the shading: its class from its shader and gloss, and its gradient.

#include "platform/render/material_class.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/services/graphics/material.h"

using namespace pr;

// A limit belongs to the class above it: a gloss of exactly kMatteBelow is Satin already, and
// kMirrorFrom is Mirror.
TEST(MaterialClass, FollowsTheShaderAndTheGloss) {
    struct Case {
        const char* name;
        const char* shader;
        float gloss;  // -1: none set
        MaterialClass want;
    };
    // Out-of-range gloss counts as the nearest end, so 7 acts as 1 and -0.5 as 0. An unlit shader
    // settles the class before gloss is looked at.
    const Case cases[] = {
        {"unlit, however glossy", Shaders::kUnlit, 0.9f, MaterialClass::Unlit},
        {"no gloss set: 0.25", Shaders::kStandard, -1, MaterialClass::Satin},
        {"rough wall", Shaders::kStandard, 0.05f, MaterialClass::Matte},
        {"just satin", Shaders::kStandard, kMatteBelow, MaterialClass::Satin},
        {"just glossy", Shaders::kStandard, kSatinBelow, MaterialClass::Glossy},
        {"just under mirror", Shaders::kStandard, 0.79f, MaterialClass::Glossy},
        {"chrome", Shaders::kStandard, kMirrorFrom, MaterialClass::Mirror},
        {"beyond 1: clamped", Shaders::kStandard, 7, MaterialClass::Mirror},
        {"below 0: clamped", Shaders::kStandard, -0.5f, MaterialClass::Matte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material m(c.shader);
        // Only the exact marker -1 leaves the value unset; -0.5 is really written, so that
        // clamping is tested.
        if (c.gloss != -1) m.SetFloat("_Glossiness", c.gloss);
        EXPECT_EQ(ClassOf(&m), c.want);
    }
    // The same class as a standard material with no gloss set.
    EXPECT_EQ(ClassOf(nullptr), MaterialClass::Satin);  // the standard look
}

// A shader without a gradient and a missing material both give None, so callers need no null check
// of their own.
TEST(MaterialClass, GradientsAreKnownByTheirShadersNames) {
    const std::pair<const char*, GradientShader> cases[] = {
        {Shaders::kLinearAlphaGradient, GradientShader::LinearAlpha},
        {Shaders::kLinearGradient, GradientShader::Linear},
        {Shaders::kRadialAlphaGradient, GradientShader::RadialAlpha},
        {Shaders::kSprite, GradientShader::None},
    };
    for (const auto& [shader, want] : cases) {
        const Material m(shader);
        EXPECT_EQ(GradientShaderOf(&m), want) << shader;
    }
    EXPECT_EQ(GradientShaderOf(nullptr), GradientShader::None);
}
