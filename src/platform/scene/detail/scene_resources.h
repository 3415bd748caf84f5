#pragma once
// The resources a scene file declares or writes inline: materials, procedural meshes, sprites,
// animation clips and controllers. Each reader checks all of its value.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/scene/detail/scene_reader.h"
#include "platform/services/graphics/material.h"
#include "platform/services/graphics/mesh.h"

namespace pr::scene {

std::shared_ptr<Material> ReadMaterial(const Json& j, const Where& at);
std::shared_ptr<Mesh> ReadMesh(const Json& j, const Where& at);
std::shared_ptr<Sprite> ReadSprite(const Json& j, const Where& at,
                                   const std::filesystem::path& assetsRoot);
std::shared_ptr<AnimationClip> ReadClip(const Json& j, const Where& at);

// Finds the clip a state names, or reads the inline one.
using ClipSource = std::function<std::shared_ptr<AnimationClip>(const Json&, const Where&)>;
std::shared_ptr<AnimatorController> ReadController(const Json& j, const Where& at,
                                                   const ClipSource& clips);

}  // namespace pr::scene
