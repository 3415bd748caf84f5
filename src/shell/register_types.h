#pragma once
namespace pr {
class TypeRegistry;
// Registers the app shell's components: the boot scene's loader and the vibration toggle.
void RegisterShellTypes(TypeRegistry& registry);
}  // namespace pr
