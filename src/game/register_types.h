#pragma once
namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {
// Registers the level's components: the controller, its relays, the progress bar, Completed.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace pr::game
