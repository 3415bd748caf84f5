#pragma once
#include <string>
namespace pr {
class World;
class TypeRegistry;
}  // namespace pr
namespace pr::app {
// The built-in engine demo: a cube that a routine walks around a square, logging each corner.
bool BuildDemoScene(World& world, int buildIndex, std::string& error);
void RegisterDemoTypes(TypeRegistry& registry);
}  // namespace pr::app
