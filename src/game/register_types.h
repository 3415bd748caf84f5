#pragma once
namespace pr {
class TypeRegistry;
// Registers the level's components: the controller, its relays, the progress bar, Completed.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace pr
