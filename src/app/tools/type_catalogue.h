#pragma once
// The catalogue of the components a scene file may use, written from the type registry: each
// type with its execution order, its fields (type, whether the scene sets it, the value a fresh
// component holds) and the methods clip events and buttons can call. `pipe-restore
// --list-types` prints it; docs/components.md is its output, checked in.

#include <cstdio>
#include <string>

namespace pr {
class TypeRegistry;
}

namespace pr::app {

// The catalogue as markdown, types by name.
std::string TypeCatalogue(const TypeRegistry& registry);

// --list-types: the catalogue of every type the game registers, on `out`; the exit status.
int ListTypes(std::FILE* out);

}  // namespace pr::app
