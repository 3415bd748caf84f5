#pragma once
// GameObject: a named node of the scene graph. It owns its components and its transform; its
// children are other objects of the same world.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/handle.h"
#include "platform/world/component.h"
#include "platform/world/object_host.h"
#include "platform/world/object_node.h"
#include "platform/world/transform.h"

namespace pr {

class World;

class GameObject : public ObjectNode {
  public:
    GameObject(ObjectHost& host, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    void SetName(std::string name) { name_ = std::move(name); }
    Handle handle() const { return handle_; }

    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Hidden objects exist and run, but are left out of the scene's object listing.
    bool hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

    // T must be registered in the world's type registry; an unregistered class throws
    // UnregisteredType, which names it.
    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const;
    const std::vector<Handle>& children() const { return children_; }
    GameObject* Child(size_t index) const;
    // Finds an object by a path of names from this one, "a/b/c" (the grammar is
    // object_path.h's: "..", ".", a leading "/" for the scene's roots); null when none.
    GameObject* Find(std::string_view path) const;
    std::string Path() const;

  private:
    friend class World;
    void Attach(std::unique_ptr<Component> c, const TypeInfo& type);
    // The registered type of that class in this object's world; throws UnregisteredType.
    const TypeInfo& RegisteredType(const std::type_info& type) const;
    void RefreshActiveInHierarchy(bool parentActive);

    Handle handle_;
    Handle parent_;
    std::vector<Handle> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hidden_ = false;
    bool keepAcrossLoads_ = false;
    bool destroyQueued_ = false;
    uint32_t sceneGeneration_ = 0;
};

}  // namespace pr

#include "platform/world/type_registry.h"

namespace pr {

template <class T>
T& GameObject::AddComponent() {
    const TypeInfo& type = RegisteredType(typeid(T));
    auto c = std::make_unique<T>();
    T& ref = *c;
    Attach(std::move(c), type);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < children_.size(); ++i)
        if (GameObject* child = Child(i))
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace pr
