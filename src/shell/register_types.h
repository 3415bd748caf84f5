#pragma once
namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {
// Registers the app shell's components: the boot scene's loader and the vibration toggle.
void RegisterShellTypes(TypeRegistry& registry);
// Registers every layer the game is made of, from the engine up to the shell. Safe to call more
// than once: registering a type again only refreshes its entry.
void RegisterGameStack(TypeRegistry& registry);
}  // namespace pr::shell
