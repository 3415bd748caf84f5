/*
 * Registers a component without fields: its presence is the information.
 */
#include "game/hud_control.h"

#include "platform/world/type_registry.h"

namespace pr::game {

void HudControl::Register(TypeRegistry& registry) {
    registry.Register<HudControl>("HudControl");
}

}  // namespace pr::game
