#include "platform/world/game_object.h"

#include "platform/world/world.h"

namespace pr {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (TraceListener* t = world_->tracer()) t->OnActiveChanged(*this, active);
    const GameObject* p = parent();
    RefreshActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && !now) world_->Deactivate(*this);
    for (Handle h : std::vector<Handle>(children_))
        if (GameObject* c = world_->Resolve(h)) c->RefreshActiveInHierarchy(now);
    // Parents get their creation hooks before their children, like at scene load.
    if (changed && now) world_->Activate(*this);
}

const TypeInfo& GameObject::RegisteredType(const std::type_info& type) const {
    if (const TypeInfo* t = world_->types().Find(type)) return *t;
    throw UnregisteredType(type);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.create();
    Component& ref = *c;
    Attach(std::move(c), type);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->Register(*this, ref, type);
}

void GameObject::SetLayer(int layer) {
    layer_ = layer;
    world_->physics().Touch();  // ray casts filter by it
}

GameObject* GameObject::parent() const {
    return world_->Resolve(parent_);
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? world_->Resolve(children_[index]) : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    return world_->FindFrom(this, path);
}

std::string GameObject::Path() const {
    const GameObject* p = parent();
    return p ? p->Path() + "/" + name_ : name_;
}

}  // namespace pr
