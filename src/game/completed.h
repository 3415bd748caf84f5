#pragma once
// Completed: a keyboard-driven celebration of the completion screen. While C is held, the effect
// objects are shown and both props rise by another 300 units every frame.

#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class Completed : public Component {
  public:
    Ref<GameObject> particle;
    Ref<GameObject> tex;
    Ref<GameObject> propUI;
    Ref<GameObject> propUI2;

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;
};

}  // namespace pr::game
