#pragma once
namespace pr {
class TypeRegistry;
// Registers the tween library's components (the routine host).
void RegisterTweenTypes(TypeRegistry& registry);
}  // namespace pr
