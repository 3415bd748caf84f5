#pragma once
namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {
// Registers the app shell's components: the boot scene's loader and the vibration toggle.
void RegisterShellTypes(TypeRegistry& registry);
}  // namespace pr::shell
