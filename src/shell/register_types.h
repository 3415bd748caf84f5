#pragma once
namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {
// Registers the app shell's components: the boot scene's loader and the vibration toggle.
void RegisterShellTypes(TypeRegistry& registry);

// Every layer's components, from the engine up to the shell: what the game registers, and what
// tests of the game and the shell register without the app.
void RegisterWholeGame(TypeRegistry& registry);
}  // namespace pr::shell
