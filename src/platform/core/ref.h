#pragma once
// Ref<T>: the weak reference that game code keeps to a scene object, its transform or a
// component. It reads as empty once the target is destroyed, outside the world that made it, and
// when the id names a component that is not a T. Reading through an empty Ref with
// -> or * throws OrphanedReference, which the frame loop catches around every hook, routine
// step, click and event, and logs as an error: the call is abandoned, the game goes on.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/handle.h"

namespace pr {

class GameObject;
class Transform;
class Component;

class OrphanedReference : public std::runtime_error {
  public:
    explicit OrphanedReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
// In the running world (engine/facades.cpp); null without one.
GameObject* ResolveObject(Handle h);
Component* ResolveComponent(Handle h);
Handle HandleOf(const GameObject* o);
Handle HandleOf(const Transform* t);
Handle HandleOf(const Component* c);
bool IsExactly(const Component& c, const std::type_info& type);
Transform* TransformOf(GameObject* o);
[[noreturn]] void ThrowOrphaned(const char* kind, Handle h);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? detail::HandleOf(target) : Handle{}) {}
    Ref(T& target) : handle_(detail::HandleOf(&target)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    // Rebuilds a reference from a raw id. The caller vouches that the id names a T.
    static Ref FromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

    T* get() const {
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::ResolveObject(handle_);
        } else if constexpr (std::is_same_v<T, Transform>) {
            GameObject* o = detail::ResolveObject(handle_);
            return o ? detail::TransformOf(o) : nullptr;
        } else if constexpr (std::is_same_v<T, Component>) {
            return detail::ResolveComponent(handle_);
        } else {
            // The id may have been rebuilt from a raw value (FromHandle, a scene file): a
            // component of another class reads as empty, never as a T.
            Component* c = detail::ResolveComponent(handle_);
            if (!c) return nullptr;
            if (detail::IsExactly(*c, typeid(T))) return static_cast<T*>(c);
            return dynamic_cast<T*>(c);
        }
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) detail::ThrowOrphaned(KindName(), handle_);
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool IsNull() const { return handle_.IsNull(); }
    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

  private:
    static const char* KindName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "scene object";
        else if constexpr (std::is_same_v<T, Transform>)
            return "transform";
        else
            return "component";
    }
    Handle handle_;
};

}  // namespace pr
