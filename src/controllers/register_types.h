#pragma once
// Registers the camera and movement controllers.

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::controllers {
void RegisterControllerTypes(TypeRegistry& registry);
}  // namespace pr::controllers
