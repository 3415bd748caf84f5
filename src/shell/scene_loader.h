#pragma once
// SceneLoader: the boot scene's component. It stays alive for the whole run, sets up the
// publisher SDK once and hands over to the game scene.

#include "platform/component.h"

namespace pr {

class TypeRegistry;

// In its own namespace: the engine's scene file reader is pr::SceneLoader.
namespace shell {

class SceneLoader : public Component {
public:
    static constexpr int kGameScene = 1;
    static void Register(TypeRegistry& registry);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace shell
}  // namespace pr
