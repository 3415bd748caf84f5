/*
 * Writes a markdown catalogue of the component types in a registry. TypeCatalogue picks those
 * types, sorts them by name, makes one sample component of each type that has a create function,
 * and then appends a section per type. The samples serve twice: default values are read out of
 * them, and component reference fields are asked which of them they accept. For that reason the
 * whole set of samples has to exist before the first section is written. ListTypes fills the
 * registry of a temporary World and prints the catalogue made from it.
 */
#include "app/tools/type_catalogue.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/demos/demo_scene.h"
#include "app/game_stack.h"
#include "app/number_text.h"
#include "platform/core/storage.h"
#include "platform/world/component.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {

// Joins the values inside brackets: the ints 1 and 2 give "[1, 2]", an empty vector gives "[]".
// `text` has to return a std::string, since the separator before it is a plain C string and two of
// those cannot be added.
template <class T, class F>
std::string List(const std::vector<T>& values, F text) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + text(values[i]);
    return out + "]";
}

std::string ColourText(const Colour& c) {
    return "(" + NumberText(c.r) + ", " + NumberText(c.g) + ", " + NumberText(c.b) + ", " +
           NumberText(c.a) + ")";
}

// The value a field holds in `object`, as the catalogue shows it.
std::string ValueText(const FieldInfo& f, void* at) {
    // Each cast trusts f.kind to name the real type of the member at `at`; a kind paired with
    // another type would read the memory wrongly. There is no default case, so a compiler that
    // warns about switches can point out a new kind not handled here.
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(at) ? "true" : "false";
        case FieldKind::Int:
            return std::to_string(*static_cast<int*>(at));
        case FieldKind::Float:
            return NumberText(*static_cast<float*>(at));
        case FieldKind::String: {
            const auto& s = *static_cast<std::string*>(at);
            // The quotes make an empty default visible, as "".
            return "\"" + s + "\"";
        }
        case FieldKind::Vector2: {
            const auto& v = *static_cast<Vector2*>(at);
            return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ")";
        }
        case FieldKind::Vector3: {
            const auto& v = *static_cast<Vector3*>(at);
            return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
        }
        case FieldKind::Colour:
            return ColourText(*static_cast<Colour*>(at));
        case FieldKind::FloatList:
            return List(*static_cast<std::vector<float>*>(at), NumberText);
        case FieldKind::IntList:
            return List(*static_cast<std::vector<int>*>(at),
                        [](int i) { return std::to_string(i); });
        case FieldKind::ColourList:
            return List(*static_cast<std::vector<Colour>*>(at), ColourText);
        case FieldKind::StringList:
            return List(*static_cast<std::vector<std::string>*>(at),
                        [](const std::string& s) { return "\"" + s + "\""; });
        // References are not read from the sample: these kinds give a fixed text whatever `at`
        // points to.
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            return "none";
        case FieldKind::ObjectRefList:
        case FieldKind::ComponentRefList:
            return "[]";
    }
    return "";
}

// One fresh component of each type that can be made, to read defaults from and to tell what a
// component reference accepts.
struct Samples {
    // The samples are owned here and die with this object. The TypeInfo pointers are borrowed from
    // the registry, which must outlive it.
    std::vector<std::pair<const TypeInfo*, std::unique_ptr<Component>>> made;
    // Finds a sample by the address of its TypeInfo, not by name, so `t` must be the registry's
    // own object and not a copy. Null means the type has no create function.
    Component* Of(const TypeInfo& t) const {
        for (const auto& [info, c] : made)
            if (info == &t) return c.get();
        return nullptr;
    }
};

// "Ref<Image>", or the types it takes when more than one: a component reference names no type
// in the registry, so the catalogue asks each made component whether the field would take it.
std::string RefText(const FieldInfo& f, const Samples& samples, bool list) {
    std::vector<std::string> takes;
    for (const auto& [info, c] : samples.made)
        if (f.accepts && f.accepts(*c)) takes.push_back(info->name);
    // "Component" stays when no sample is accepted, when the field has no accepts function, and
    // when every sample is accepted, as a list of all types would tell nothing. If two of three
    // samples, A and B, fit, the target is "A \| B"; the backslash keeps the bar from ending the
    // markdown table cell.
    std::string target = "Component";
    if (!takes.empty() && takes.size() < samples.made.size()) {
        target.clear();
        for (size_t i = 0; i < takes.size(); ++i) target += (i ? " \\| " : "") + takes[i];
    }
    return list ? "list of Ref<" + target + ">" : "Ref<" + target + ">";
}

std::string TypeText(const FieldInfo& f, const Samples& samples) {
    switch (f.kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Colour:
            return "Colour";
        case FieldKind::ObjectRef:
            return "Ref<GameObject>";
        case FieldKind::TransformRef:
            return "Ref<Transform>";
        case FieldKind::ComponentRef:
            return RefText(f, samples, false);
        case FieldKind::FloatList:
            return "list of float";
        case FieldKind::IntList:
            return "list of int";
        case FieldKind::ColourList:
            return "list of Colour";
        case FieldKind::StringList:
            return "list of string";
        case FieldKind::ObjectRefList:
            return "list of Ref<GameObject>";
        case FieldKind::ComponentRefList:
            return RefText(f, samples, true);
    }
    return "";
}

// Gives a paragraph such as "Methods: `Open`, `Close`." with a blank line after it, or nothing at
// all for an empty list, so that a section shows no label without names.
std::string Names(const char* what, const std::vector<std::string>& names) {
    if (names.empty()) return {};
    std::string out = what;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", `" : " `") + names[i] + "`";
    return out + ".\n\n";
}

std::string TypeSection(const TypeInfo& t, const Samples& samples) {
    std::string out = "## " + t.name + "\n\n";
    // Null for a type that cannot be made: its fields are still listed with their types, but their
    // default cells stay empty.
    Component* sample = samples.Of(t);
    out += "Execution order " + std::to_string(t.executionOrder) +
           (sample ? "." : "; not made by itself (a base of other types).") + "\n\n";
    if (!t.fields.empty()) {
        out += "| field | type | set by | default |\n|---|---|---|---|\n";
        // f.address finds the field inside the sample, and ValueText reads it there. `marked` is
        // tested before `designerSet`, so a field with both shows as marked.
        for (const FieldInfo& f : t.fields)
            out += "| `" + f.name + "` | " + TypeText(f, samples) + " | " +
                   (f.marked        ? "designer (marked)"
                    : f.designerSet ? "designer"
                                    : "run time (public)") +
                   " | " + (sample ? ValueText(f, f.address(*sample)) : "") + " |\n";
        // The blank line ends the markdown table; without it the next paragraph would be read as
        // one more row.
        out += "\n";
    }
    std::vector<std::string> methods, keys;
    for (const MethodInfo& m : t.methods) methods.push_back(m.name);
    for (const SceneKeyInfo& k : t.sceneKeys) keys.push_back(k.name);
    out += Names("Methods:", methods);
    out += Names("Scene keys of its own:", keys);
    return out;
}

}  // namespace

std::string TypeCatalogue(const TypeRegistry& registry) {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* t : registry.All())
        if (t->isComponent) types.push_back(t);
    // Sorting frees the text from the registry's own order, so the checked-in copy does not change
    // when types are merely registered in another order.
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    Samples samples;
    for (const TypeInfo* t : types)
        if (t->create) samples.made.emplace_back(t, t->create());
    std::string out =
        "# Components\n\n"
        "Every component type a scene file may name, with its fields (their type, whether the\n"
        "scene sets them or they are run-time state the registry lists, and the value a new\n"
        "component holds) and the methods clip events and buttons may call by name. Written by\n"
        "`pipe-restore --list-types` from the type registry; a test fails when this file and the\n"
        "registry differ (`build/debug/pipe-restore --list-types > docs/components.md` writes it\n"
        "again). The scene format is in [scene-format.md](scene-format.md).\n\n";
    // Sections end with a blank line. The loop after this one drops newlines from the end until a
    // single one is left, and its size test keeps the index `size() - 2` in range.
    for (const TypeInfo* t : types) out += TypeSection(*t, samples);
    while (out.size() > 1 && out[out.size() - 2] == '\n') out.pop_back();
    return out;
}

int ListTypes(std::FILE* out) {
    WorldSettings settings;
    settings.dataLocation = GameDataLocation();
    settings.consoleLog = false;
    // The world is here for its type registry; no scene is loaded into it. Both Register calls
    // must come before TypeCatalogue, which lists just what is registered by then. Its samples are
    // gone again before the world is destroyed.
    World world(settings);
    RegisterGameStack(world.types());
    RegisterDemoTypes(world.types());
    const std::string text = TypeCatalogue(world.types());
    return std::fputs(text.c_str(), out) < 0 ? 1 : 0;
}

}  // namespace pr::app
