#pragma once
// A scene file after parsing and checking: everything needed to create its objects, with every
// reference already resolved to a place in the object tree. Creating it cannot fail.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math/vector.h"
#include "platform/services/physics/layers.h"

namespace pr {

class Component;
class GameObject;
class World;
struct TypeInfo;

// The objects and components created for a description, by node and component slot.
struct SceneInstances {
    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;
};

struct SceneDescription {
    using Apply = std::function<void(Component&, const SceneInstances&)>;

    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<Apply> apply;  // field values first, then the type's own keys
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        Vector3 position{};
        Vector3 euler{};
        Vector3 scale{1, 1, 1};
        int parent = -1;
        std::vector<int> children;
        std::vector<ComponentEntry> components;
    };

    std::string file;  // as errors name it
    // The files it was read from, the scene's own first, then its includes (each once); empty
    // for a scene parsed from a text.
    std::vector<std::filesystem::path> sources;
    std::vector<Node> nodes;  // creation order: file order, depth first
    std::vector<int> roots;
    // The layer names of the scene ("layers" of its files); they become the world's table.
    LayerTable layers;
    // Run once every object exists and has its fields (UI placement by anchors).
    std::vector<std::function<void(const SceneInstances&)>> finish;
    // Doubts that do not stop the scene (a clip event that no component of its object offers
    // yet); logged as warnings when the scene is created.
    std::vector<std::string> warnings;
};

// Creates the described objects under no parent. Meant to run inside World::BeginSceneBuild /
// EndSceneBuild, so that creation hooks wait for the whole scene.
void InstantiateScene(World& world, const SceneDescription& scene);

}  // namespace pr
