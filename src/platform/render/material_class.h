#pragma once
// What a material asks of the shading, read from its shader and properties: the renderer builds
// each class's shader variant alone, so each draw pays only for what it shows.

#include <cstdint>

namespace pr {

class Material;

// Every surface takes its diffuse light at the vertices. Matte ones (walls, floor, wood, rust,
// rubber) stop there; satin ones take their faint, broad highlight and the sky's reflection at
// the vertices too; glossy ones add the main light's highlight and the sky's reflection per
// pixel, and mirror-like ones (paint, chrome) the point lights' highlights too: on duller
// surfaces those are too faint and broad to see, and they cost as much as all the rest.
enum class MaterialClass : uint8_t { Unlit, Matte, Satin, Glossy, Mirror };

// The 2D gradient shaders, numbered as the shaders take them.
enum class GradientShader : uint8_t { None = 0, LinearAlpha = 1, Linear = 2, RadialAlpha = 3 };

// "_Glossiness" below this is matte, below kSatinBelow satin, from kMirrorFrom mirror-like.
inline constexpr float kMatteBelow = 0.11f;
inline constexpr float kSatinBelow = 0.5f;
inline constexpr float kMirrorFrom = 0.8f;

// A null material draws as the standard look: white, "_Glossiness" 0.25.
MaterialClass ClassOf(const Material* material);
// "_Glossiness" within [0, 1]; 0.25 when the material has none.
float GlossOf(const Material* material);
// The float property `name`, or `fallback` when the material (or the property) is missing.
float FloatOr(const Material* material, const char* name, float fallback);
GradientShader GradientShaderOf(const Material* material);

}  // namespace pr
