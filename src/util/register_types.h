#pragma once
namespace pr {
class TypeRegistry;
// Registers the shared utilities' components.
void RegisterUtilTypes(TypeRegistry& registry);
}  // namespace pr
