#pragma once
#include <string>

#include "platform/core/result.h"

namespace pr {
class World;
class TypeRegistry;
}  // namespace pr
namespace pr::app {
// The built-in engine demo: a cube that a routine walks around a square, logging each corner.
Result<void> BuildDemoScene(World& world, int buildIndex);
void RegisterDemoTypes(TypeRegistry& registry);
}  // namespace pr::app
