#include "platform/scene/scene_description.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr {

void InstantiateScene(World& world, const SceneDescription& scene) {
    // Before any object: creation hooks may look layers up by name.
    world.physics().layers() = scene.layers;
    SceneInstances in;
    in.objects.resize(scene.nodes.size());
    in.components.resize(scene.nodes.size());
    // Nodes come parents first, so every parent exists when its children are made.
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        const SceneDescription::Node& n = scene.nodes[i];
        GameObject& o =
            world.CreateObject(n.name, n.parent < 0 ? nullptr : in.objects[size_t(n.parent)]);
        if (!n.active) o.SetActive(false);
        o.SetLayer(n.layer);
        o.transform().SetLocalPosition(n.position);
        o.transform().SetLocalEulerAngles(n.euler);
        o.transform().SetLocalScale(n.scale);
        for (const auto& c : n.components) in.components[i].push_back(&o.AddComponent(*c.type));
        in.objects[i] = &o;
    }
    // Values after every component exists, so references can point anywhere in the scene.
    for (size_t i = 0; i < scene.nodes.size(); ++i)
        for (size_t k = 0; k < scene.nodes[i].components.size(); ++k) {
            const auto& entry = scene.nodes[i].components[k];
            Component& c = *in.components[i][k];
            for (const auto& apply : entry.apply) apply(c, in);
            if (!entry.enabled) c.SetEnabled(false);
        }
    for (const auto& finish : scene.finish) finish(in);
    for (const auto& w : scene.warnings) world.log().Write(LogLevel::Warning, w);
}

}  // namespace pr
