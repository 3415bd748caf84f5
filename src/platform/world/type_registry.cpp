/*
 * Keeps the registered types findable by class and by name, and refuses registrations that
 * contradict each other. Claim makes or finds the entry that Register hands to a TypeBuilder;
 * byType_ owns it and byName_ points at the same one. The lookups return null on a miss, which the
 * builder relies on to keep the first entry of a repeated name.
 */
#include "platform/world/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace pr {

// The result points into the fields vector, so it holds only until another field is registered on
// this type.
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

const SceneKeyInfo* TypeInfo::FindSceneKey(const std::string& n) const {
    for (const auto& k : sceneKeys)
        if (k.name == n) return &k;
    return nullptr;
}

const SceneKeyInfo* TypeInfo::FindFieldCheck(const std::string& n) const {
    for (const auto& k : fieldChecks)
        if (k.name == n) return &k;
    return nullptr;
}

namespace {
// The class name as written in the source, for messages.
std::string ReadableName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc, hence free; after a failure the pointer is null, which
    // free accepts.
    std::free(name);
    return out;
}
}  // namespace

UnregisteredType::UnregisteredType(const std::type_info& type)
    : std::logic_error("component type " + ReadableName(type) +
                       " is not registered in this world's type registry") {}

TypeInfo& TypeRegistry::Claim(std::type_index type, const std::string& name, int executionOrder,
                              bool& fresh) {
    // The name is checked before byType_[type] creates a slot. Thrown later, this error would
    // leave an empty entry behind for All() to dereference.
    auto named = byName_.find(name);
    if (named != byName_.end() && named->second->type != type)
        throw TypeRegistrationError("two types registered under the name '" + name + "'");
    auto& slot = byType_[type];
    fresh = !slot;
    if (fresh) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
        slot->name = name;
        slot->executionOrder = executionOrder;
        byName_[name] = slot.get();
        return *slot;
    }
    if (slot->name != name)
        throw TypeRegistrationError("one type registered under two names, '" + slot->name +
                                    "' and '" + name + "'");
    // For example, a type registered with order 5 and then again with the default 0 throws here.
    if (slot->executionOrder != executionOrder)
        throw TypeRegistrationError("type '" + name +
                                    "' registered again with another execution order");
    return *slot;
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
    // The map has no defined order; sorting by name makes the list the same on every run.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace pr
