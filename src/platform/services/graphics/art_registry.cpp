/*
 * Stores painters by name in two separate tables and runs one when its picture is asked for. Both
 * Add methods share one helper that refuses bad registrations, and both Paint methods share one
 * that looks up and calls, so shapes and surfaces follow the same rules and one name may stand in
 * both tables.
 */
#include "platform/services/graphics/art_registry.h"

#include <stdexcept>

namespace pr {

namespace {
void Add(std::map<std::string, ArtRegistry::Paint>& table, const char* kind,
         const std::string& name, ArtRegistry::Paint paint) {
    // An empty std::function would otherwise throw only when called, far from the registration
    // that caused it.
    if (!paint) throw std::logic_error(std::string(kind) + " \"" + name + "\" has no painter");
    if (!table.emplace(name, std::move(paint)).second)
        throw std::logic_error(std::string(kind) + " \"" + name + "\" is registered twice");
}

bool PaintFrom(const std::map<std::string, ArtRegistry::Paint>& table, const std::string& name,
               Picture& out) {
    const auto it = table.find(name);
    if (it == table.end()) return false;
    it->second(out);
    return true;
}
}  // namespace

void ArtRegistry::AddShape(const std::string& name, Paint paint) {
    Add(shapes_, "sprite shape", name, std::move(paint));
}

void ArtRegistry::AddSurface(const std::string& name, Paint paint) {
    Add(surfaces_, "surface texture", name, std::move(paint));
}

bool ArtRegistry::PaintShape(const std::string& name, Picture& out) const {
    return PaintFrom(shapes_, name, out);
}

bool ArtRegistry::PaintSurface(const std::string& name, Picture& out) const {
    return PaintFrom(surfaces_, name, out);
}

}  // namespace pr
