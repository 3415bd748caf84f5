#pragma once
// SceneLoader: the boot scene's component. It stays alive for the whole run, sets up the
// publisher SDK once and hands over to the game scene.

#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

// Named apart from the engine's scene file reader, pr::SceneLoader.
namespace pr::shell {

class SceneLoader : public Component {
  public:
    static constexpr int kGameScene = 1;
    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace pr::shell
