#pragma once
namespace pr {
class TypeRegistry;
// Registers the platform's own components (renderers, lights, cameras, UI, animators).
void RegisterPlatformTypes(TypeRegistry& registry);
}  // namespace pr
