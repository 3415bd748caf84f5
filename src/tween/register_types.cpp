/*
 * Registers RoutineHost by name, so the type registry knows the tween host.
 */
#include "tween/register_types.h"

#include "platform/world/type_registry.h"
#include "tween/routine_host.h"

namespace pr {

void RegisterTweenTypes(TypeRegistry& registry) {
    registry.Register<RoutineHost>("RoutineHost");
}

}  // namespace pr
