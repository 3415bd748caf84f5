/*
 * Carries out changes on one node of the scene graph and passes what concerns the rest of the
 * world to its ObjectHost. Parent and children are held as handles and resolved at each use, so
 * callers get null for an object that does not resolve. activeInHierarchy_ caches the object's own
 * flag combined with its parent's cached state, and RefreshActiveInHierarchy carries a change down
 * the tree.
 */
#include "platform/world/game_object.h"

#include "platform/core/trace.h"
#include "platform/services/physics/physics.h"

namespace pr {

GameObject::GameObject(ObjectHost& host, std::string name)
    : ObjectNode(host, *this, std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (TraceListener* t = host_->tracer_) t->OnActiveChanged(*this, active);
    const GameObject* p = parent();
    // A root counts as lying under an active parent. Under an inactive one, SetActive(true)
    // changes activeSelf_ alone: false && true stays false, so Activate is not called.
    RefreshActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && !now) host_->Deactivate(*this);
    // Walks a copy, so that a change to children_ during the host calls cannot invalidate the
    // loop's iterators.
    for (Handle h : std::vector<Handle>(children_))
        if (GameObject* c = host_->Resolve(h)) c->RefreshActiveInHierarchy(now);
    // Parents get their creation hooks before their children, like at scene load.
    if (changed && now) host_->Activate(*this);
}

const TypeInfo& GameObject::RegisteredType(const std::type_info& type) const {
    if (const TypeInfo* t = host_->services_.types->Find(type)) return *t;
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
    // Ownership is taken first, so the component is already in components_ when Register runs.
    components_.push_back(std::move(c));
    host_->Register(*this, ref, type);
}

void GameObject::SetLayer(int layer) {
    layer_ = layer;
    host_->services_.physics->Touch();  // ray casts filter by it
}

GameObject* GameObject::parent() const {
    return host_->Resolve(parent_);
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? host_->Resolve(children_[index]) : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    return host_->FindFrom(this, path);
}

std::string GameObject::Path() const {
    const GameObject* p = parent();
    return p ? p->Path() + "/" + name_ : name_;
}

}  // namespace pr
