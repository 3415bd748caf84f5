/*
 * Looks up shaders by name and reads the named values set on a material. A registry starts from
 * one shared list of built-in shaders and can be added to, while a material finds its shader once,
 * when constructed, and then holds a plain pointer to it. Reading a value that was never set gives
 * a neutral default, not an error.
 */
#include "platform/services/graphics/material.h"

namespace pr {

namespace {
// Made once and never changed: every registry shares these, so a material of a built-in shader
// never outlives its shader.
const std::vector<std::shared_ptr<const Shader>>& BuiltInShaders() {
    // A function-local static is built on first use, so registries made during static
    // initialisation elsewhere find it ready.
    static const std::vector<std::shared_ptr<const Shader>> shaders = [] {
        std::vector<std::shared_ptr<const Shader>> out;
        auto add = [&out](Shader s) {
            out.push_back(std::make_shared<const Shader>(std::move(s)));
        };
        add({Shaders::kStandard, {"_Color", "_MainTex", "_Glossiness"}});
        add({Shaders::kSprite, {"_Color", "_MainTex"}});
        add({Shaders::kUnlit, {"_Color"}});
        for (const char* gradient : {Shaders::kLinearAlphaGradient, Shaders::kLinearGradient,
                                     Shaders::kRadialAlphaGradient})
            add({gradient,
                 {"_MainTex", "_Colors", "_ColorAnchors", "_Alphas", "_AlphaAnchors", "_ColorCount",
                  "_AlphaCount"}});
        return out;
    }();
    return shaders;
}
}  // namespace

ShaderRegistry::ShaderRegistry() {
    for (const auto& s : BuiltInShaders()) shaders_.emplace(s->name, s);
}

// The pointer is owned by the registry; an unknown name gives null, which the material
// constructors store as it is.
const Shader* ShaderRegistry::Find(const std::string& name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second.get();
}

const Shader& ShaderRegistry::Register(Shader shader) {
    // The key is copied into the map before the shader is moved from. A filled slot is never
    // replaced, so pointers and references handed out earlier stay good.
    auto& slot = shaders_[shader.name];
    if (!slot) slot = std::make_shared<const Shader>(std::move(shader));
    return *slot;
}

std::vector<const Shader*> ShaderRegistry::All() const {
    std::vector<const Shader*> out;
    for (const auto& [name, s] : shaders_) out.push_back(s.get());
    return out;
}

Material::Material() : Material(ShaderRegistry::Current().Find(Shaders::kStandard)) {}

// A new material has "_Color" set whatever its shader, so HasProperty("_Color") is true from the
// start.
Material::Material(const Shader* s) : shader(s) {
    colours_["_Color"] = Colour::White();
}

Material::Material(const std::string& shaderName)
    : Material(ShaderRegistry::Current().Find(shaderName)) {}

// Asks what has been set on this material, not what its shader lists; the texture field does not
// count.
bool Material::HasProperty(const std::string& n) const {
    return colours_.count(n) || floats_.count(n) || ints_.count(n) || colourArrays_.count(n) ||
           floatArrays_.count(n);
}

Colour Material::GetColor(const std::string& n) const {
    auto it = colours_.find(n);
    return it == colours_.end() ? Colour::Clear() : it->second;
}

float Material::GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

// Each type has its own table: a value stored with SetFloat is not found here and reads as 0.
int Material::GetInt(const std::string& n) const {
    auto it = ints_.find(n);
    return it == ints_.end() ? 0 : it->second;
}

const std::vector<Colour>& Material::GetColorArray(const std::string& n) const {
    // Returned by reference, so the default must outlive the call.
    static const std::vector<Colour> kEmpty;
    auto it = colourArrays_.find(n);
    return it == colourArrays_.end() ? kEmpty : it->second;
}

const std::vector<float>& Material::GetFloatArray(const std::string& n) const {
    static const std::vector<float> kEmpty;
    auto it = floatArrays_.find(n);
    return it == floatArrays_.end() ? kEmpty : it->second;
}

}  // namespace pr
