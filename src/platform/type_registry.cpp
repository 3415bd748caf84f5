/*
 * Keeps one TypeInfo for each C++ type asked for and indexes the named ones a second time by name.
 * Slot makes a record on first request, Rename enters it in the name index, and the lookups return
 * null for what they don't find.
 */
#include "platform/type_registry.h"

#include <algorithm>

namespace pr {

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Slot(std::type_index type) {
    // Indexing inserts an empty pointer for a new type, which the test below then fills, so later
    // calls get the same record.
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
    }
    return *slot;
}

void TypeRegistry::Rename(TypeInfo& info, const std::string& name) {
    // Without this the old name would still find the record; a new record has no name to erase.
    if (!info.name.empty()) byName_.erase(info.name);
    info.name = name;
    byName_[name] = &info;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : byType_) out.push_back(info.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace pr
