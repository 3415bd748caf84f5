#pragma once
// Materials: a shader chosen by name from the registry, and named properties (colours, colour
// arrays, float arrays, floats, integers, a texture). Renderers hold a shared material and make
// their own instance the first time game code asks for `material()`.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"

namespace pr {

struct Shader {
    std::string name;
    // Property names the shader reads, for tools and validation.
    std::vector<std::string> properties;
};

// Shaders by name. Every world has one (World::shaders()) that starts with the built-in
// shaders; a shader registered there lives as long as that world, and so may the materials
// that use it. The built-in ones live for the whole program.
class ShaderRegistry {
  public:
    ShaderRegistry();
    // The running world's registry, or the built-in shaders alone while no world runs
    // (defined in engine/facades.cpp, which reads the current world).
    static const ShaderRegistry& Current();

    const Shader* Find(const std::string& name) const;
    // A name that is taken keeps its first shader.
    const Shader& Register(Shader shader);
    std::vector<const Shader*> All() const;

  private:
    std::map<std::string, std::shared_ptr<const Shader>> shaders_;
};

namespace Shaders {
// The lit default shader: "_Color", optional "_MainTex" texture, "_Glossiness".
inline constexpr const char* kStandard = "Standard";
inline constexpr const char* kSprite = "Sprites/Default";
inline constexpr const char* kUnlit = "Unlit/Color";
// Gradient sprite shaders. Each reads "_Colors" / "_ColorAnchors" (key colours and their places
// on [0, 1]), "_Alphas" / "_AlphaAnchors" (alpha stops) and the valid counts "_ColorCount" and
// "_AlphaCount"; arrays hold up to kGradientCapacity entries.
inline constexpr const char* kLinearAlphaGradient = "Vessu/Sprites/LinearAlphaGradient";
inline constexpr const char* kLinearGradient = "Vessu/Sprites/LinearGradient";
inline constexpr const char* kRadialAlphaGradient = "Vessu/Sprites/RadialAlphaGradient";
inline constexpr int kGradientCapacity = 16;
}  // namespace Shaders

class Material {
  public:
    Material();
    explicit Material(const Shader* shader);
    explicit Material(const std::string& shaderName);

    std::string name;
    const Shader* shader = nullptr;
    std::string texture;  // a surface of the app's ArtRegistry, or a file in the assets folder

    Colour color() const { return GetColor("_Color"); }
    void SetColor(Colour c) { SetColor("_Color", c); }

    bool HasProperty(const std::string& n) const;
    Colour GetColor(const std::string& n) const;
    void SetColor(const std::string& n, Colour c) { colours_[n] = c; }
    float GetFloat(const std::string& n) const;
    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    int GetInt(const std::string& n) const;
    void SetInt(const std::string& n, int v) { ints_[n] = v; }
    const std::vector<Colour>& GetColorArray(const std::string& n) const;
    void SetColorArray(const std::string& n, std::vector<Colour> v) {
        colourArrays_[n] = std::move(v);
    }
    const std::vector<float>& GetFloatArray(const std::string& n) const;
    void SetFloatArray(const std::string& n, std::vector<float> v) {
        floatArrays_[n] = std::move(v);
    }

    const std::map<std::string, Colour>& colours() const { return colours_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, std::vector<Colour>>& colourArrays() const { return colourArrays_; }
    const std::map<std::string, std::vector<float>>& floatArrays() const { return floatArrays_; }

  private:
    std::map<std::string, Colour> colours_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::vector<Colour>> colourArrays_;
    std::map<std::string, std::vector<float>> floatArrays_;
};

}  // namespace pr
