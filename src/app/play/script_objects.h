#pragma once
// The objects a play script names: what its commands act on and check, and what the recorder
// writes down.

#include <string>

namespace pr {
class GameObject;
class World;
}  // namespace pr

namespace pr::app {

// Object for a script NAME: a field of the level controller, else an object's name or a path.
GameObject* FindScriptObject(const World& world, const std::string& name);

}  // namespace pr::app
