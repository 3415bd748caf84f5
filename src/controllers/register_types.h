#pragma once
// Registers the camera and movement controllers.

namespace pr {
class TypeRegistry;
void RegisterControllerTypes(TypeRegistry& registry);
}  // namespace pr
