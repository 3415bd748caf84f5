#pragma once
// The type registry: one TypeInfo per component class, with its execution order, its
// designer-set fields and its bindable methods. Scene files, clip events, button bindings, the
// JSON serialiser and component copying reach components only through it. Plain data types
// (structs that are no components) register their fields the same way, for the JSON serialiser.
//
//   void RegisterTypes(TypeRegistry& r) {
//       r.Register<Spinner>("Spinner", /*executionOrder*/ 0)
//           .Field("speed", &Spinner::speed)
//           .Field("target", &Spinner::target)
//           .Method("Reverse", &Spinner::Reverse)
//           .SceneKey("path", ReadSpinnerPath);  // a scene-file key of its own (scene_keys.h)
//   }

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/phase_table.h"

namespace pr {

class Component;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Colour,
    ObjectRef,     // Ref<GameObject>
    TransformRef,  // Ref<Transform>
    ComponentRef,  // Ref<T>, T a component type
    FloatList,
    IntList,
    ColourList,
    StringList,
    ObjectRefList,     // std::vector<Ref<GameObject>>
    ComponentRefList,  // std::vector<Ref<T>>
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    bool designerSet = true;  // set in the scene; false for run-time state that is still listed
    // The designer-set mark: a non-public field made scene-configurable. Component copying
    // copies these fields only; public ones, set in the scene or not, carry no mark.
    bool marked = false;
    // Address of the member inside a component of the owning type (components only).
    std::function<void*(Component&)> address;
    // Address of the member inside an object of the owning type, given as a pointer to that
    // type itself (not to a base): components and plain data types alike.
    std::function<void*(void*)> member;
    // Components only: copies the member's value from one component of the type to another.
    std::function<void(Component& to, const Component& from)> copy;
    // Component references only: whether a component can be stored in this field.
    std::function<bool(const Component&)> accepts;
    // Reference lists only: replace the list with these ids.
    std::function<void(Component&, const std::vector<Handle>&)> assignList;
    // Reference lists only: read the list as ids.
    std::function<std::vector<Handle>(Component&)> readList;
};

class SceneKeyReader;

// A key of the scene format that a type reads itself (platform/scene/scene_keys.h).
struct SceneKeyInfo {
    std::string name;
    std::function<void(SceneKeyReader&)> read;
};

// The one argument a bound method may take, and the value a binding passes it.
struct MethodArgument {
    enum class Kind { None, Int, Float, String, Bool };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
    bool b = false;
};

struct MethodInfo {
    std::string name;
    // Without an argument; a method that takes one gets its kind's zero (a clip event's call).
    std::function<void(Component&)> call;
    MethodArgument::Kind argument = MethodArgument::Kind::None;
    // With the argument, of the method's kind (a float method takes an integer too).
    std::function<void(Component&, const MethodArgument&)> callWith;
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract and plain types
    bool isComponent = true;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Keys of the type's own beside "fields", in the order they are read.
    std::vector<SceneKeyInfo> sceneKeys;
    // Checks run when a scene file sets the field of the same name.
    std::vector<SceneKeyInfo> fieldChecks;
    // Run as a component of exactly this type joins its world (before its creation hooks) and
    // as it leaves it: how a kind of component keeps a list of its own in the world (cameras).
    std::function<void(Component&)> attach, detach;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    const SceneKeyInfo* FindSceneKey(const std::string& n) const;
    const SceneKeyInfo* FindFieldCheck(const std::string& n) const;
};

template <class T>
class TypeBuilder;

// A registration that contradicts an earlier one: two types under one name, one type under two
// names or two execution orders. A programming error, raised at start-up.
class TypeRegistrationError : public std::logic_error {
  public:
    explicit TypeRegistrationError(const std::string& what) : std::logic_error(what) {}
};

// A component class that its world's registry does not know; the message names the class.
class UnregisteredType : public std::logic_error {
  public:
    explicit UnregisteredType(const std::type_info& type);
};

// Every world has one (World::types()), holding the engine's own types from the start; the app
// and the tests register the rest into it. Types register at start-up and never leave.
class TypeRegistry {
  public:
    // Registering a type again with the same name and order changes nothing: a field or method
    // name it already lists keeps its first entry. Any contradiction throws
    // TypeRegistrationError.
    template <class T>
    TypeBuilder<T> Register(std::string name, int executionOrder = 0);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    // The systems the registered types step, phase by phase.
    const PhaseTable& phases() const { return phases_; }

  private:
    // The TypeInfo of `type` under `name`: a fresh one, or the one an identical earlier
    // registration made (`fresh` false then).
    TypeInfo& Claim(std::type_index type, const std::string& name, int executionOrder, bool& fresh);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    PhaseTable phases_;
};

// Registers the engine's own types (renderers, lights, cameras, UI, animators, colliders) with
// their phases and hooks: every world's registry from its construction on, and any registry the
// app fills to read scenes with (defined in engine/register_types.cpp).
void RegisterPlatformTypes(TypeRegistry& registry);

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {
    using Target = T;
};
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    TypeBuilder(TypeInfo& info, PhaseTable& phases) : info_(info), phases_(phases) {}

    // C is T or one of its bases, so inherited members register on the derived type.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member, bool designerSet = true);

    // A private member the scene may set: a field with the designer-set mark.
    template <class M, class C>
    TypeBuilder& MarkedField(std::string name, M C::*member) {
        const bool fresh = !info_.FindField(name);
        Field(name, member, true);
        if (fresh) info_.fields.back().marked = true;
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>,
                      "the method must belong to the type or a base of it");
        if (info_.FindMethod(name)) return *this;
        MethodInfo m;
        m.name = std::move(name);
        m.call = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    // Methods of one argument, which a button binding can pass: an integer, a float, a string
    // or a bool.
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)(int)) {
        return MethodWith(std::move(name), method, MethodArgument::Kind::Int,
                          [](const MethodArgument& a) { return a.i; });
    }
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)(float)) {
        return MethodWith(std::move(name), method, MethodArgument::Kind::Float,
                          [](const MethodArgument& a) {
                              return a.kind == MethodArgument::Kind::Int ? float(a.i) : a.f;
                          });
    }
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)(const std::string&)) {
        return MethodWith(std::move(name), method, MethodArgument::Kind::String,
                          [](const MethodArgument& a) -> const std::string& { return a.s; });
    }
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)(bool)) {
        return MethodWith(std::move(name), method, MethodArgument::Kind::Bool,
                          [](const MethodArgument& a) { return a.b; });
    }

    // A key of the scene format of the type's own, beside "fields", read by `read`. Like a
    // field, a key registered again keeps its first reader.
    TypeBuilder& SceneKey(std::string name, std::function<void(SceneKeyReader&)> read) {
        if (!info_.FindSceneKey(name))
            info_.sceneKeys.push_back({std::move(name), std::move(read)});
        return *this;
    }
    // A check of the value a scene file gives field `field` (after it is read).
    TypeBuilder& SceneFieldCheck(std::string field, std::function<void(SceneKeyReader&)> check) {
        if (!info_.FindFieldCheck(field))
            info_.fieldChecks.push_back({std::move(field), std::move(check)});
        return *this;
    }

    // The hooks TypeInfo::attach and detach; a type registered again keeps its first ones.
    TypeBuilder& OnAttach(void (*hook)(T&)) {
        if (!info_.attach) info_.attach = [hook](Component& c) { hook(static_cast<T&>(c)); };
        return *this;
    }
    TypeBuilder& OnDetach(void (*hook)(T&)) {
        if (!info_.detach) info_.detach = [hook](Component& c) { hook(static_cast<T&>(c)); };
        return *this;
    }
    // The system that steps components of this type, run every frame in `phase`.
    TypeBuilder& Phase(FramePhase phase, const char* name, void (*run)(World&)) {
        phases_.Add(phase, name, run);
        return *this;
    }

  private:
    template <class Member, class Get>
    TypeBuilder& MethodWith(std::string name, Member method, MethodArgument::Kind kind, Get get) {
        if (info_.FindMethod(name)) return *this;
        MethodInfo m;
        m.name = std::move(name);
        m.argument = kind;
        m.callWith = [method, get](Component& c, const MethodArgument& a) {
            (static_cast<T&>(c).*method)(get(a));
        };
        m.call = [call = m.callWith, kind](Component& c) {
            MethodArgument zero;
            zero.kind = kind;
            call(c, zero);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info_;
    PhaseTable& phases_;
};

template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M C::*member, bool designerSet) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
    if (info_.FindField(name)) return *this;
    FieldInfo f;
    f.name = std::move(name);
    f.designerSet = designerSet;
    f.member = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
    if constexpr (std::is_base_of_v<Component, T>) {
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
    }
    if constexpr (std::is_same_v<M, bool>)
        f.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>)
        f.kind = FieldKind::Int;
    else if constexpr (std::is_enum_v<M> && sizeof(M) == sizeof(int))
        f.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, Vector2>)
        f.kind = FieldKind::Vector2;
    else if constexpr (std::is_same_v<M, Vector3>)
        f.kind = FieldKind::Vector3;
    else if constexpr (std::is_same_v<M, Colour>)
        f.kind = FieldKind::Colour;
    else if constexpr (std::is_same_v<M, std::vector<float>>)
        f.kind = FieldKind::FloatList;
    else if constexpr (std::is_same_v<M, std::vector<int>>)
        f.kind = FieldKind::IntList;
    else if constexpr (std::is_same_v<M, std::vector<Colour>>)
        f.kind = FieldKind::ColourList;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>)
        f.kind = FieldKind::StringList;
    else if constexpr (std::is_same_v<M, Ref<GameObject>>)
        f.kind = FieldKind::ObjectRef;
    else if constexpr (std::is_same_v<M, Ref<Transform>>)
        f.kind = FieldKind::TransformRef;
    else if constexpr (detail::IsRef<M>::value) {
        using Target = typename detail::IsRef<M>::Target;
        f.kind = FieldKind::ComponentRef;
        f.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
    } else if constexpr (detail::IsRefList<M>::value) {
        using Target = typename detail::IsRefList<M>::Target;
        f.kind = std::is_same_v<Target, GameObject> ? FieldKind::ObjectRefList
                                                    : FieldKind::ComponentRefList;
        if constexpr (!std::is_same_v<Target, GameObject>)
            f.accepts = [](const Component& c) {
                return dynamic_cast<const Target*>(&c) != nullptr;
            };
        f.assignList = [member](Component& c, const std::vector<Handle>& ids) {
            auto& list = static_cast<T&>(c).*member;
            list.clear();
            for (Handle h : ids) list.push_back(Ref<Target>::FromHandle(h));
        };
        f.readList = [member](Component& c) {
            std::vector<Handle> ids;
            for (const auto& r : static_cast<T&>(c).*member) ids.push_back(r.handle());
            return ids;
        };
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be registered");
    }
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name, int executionOrder) {
    bool fresh = false;
    TypeInfo& info = Claim(typeid(T), name, executionOrder, fresh);
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>)
        if (fresh) info.create = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(info, phases_);
}

}  // namespace pr
