#include "platform/world/transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr {

Transform::Transform(GameObject& owner)
    : owner_(&owner), data_(owner.world().transforms_.Allocate()) {}

Transform::~Transform() {
    owner_->world().transforms_.Free(data_);
}

void Transform::Moved() {
    owner_->world().physics().Touch();
}

void Transform::SetLocalPosition(Vector3 p) {
    data_->localPosition = p;
    Moved();
}

void Transform::SetLocalRotation(Rotation r) {
    data_->localRotation = r;
    Moved();
}

void Transform::SetLocalScale(Vector3 s) {
    data_->localScale = s;
    Moved();
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform& Transform::GetChild(size_t index) const {
    GameObject* c = owner_->Child(index);
    if (!c) throw std::out_of_range("Transform child out of bounds");
    return c->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World& w = owner_->world();
    const Vector3 pos = position();
    const Rotation rot = rotation();
    GameObject* old = owner_->parent();
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (old == np) return;
    for (GameObject* a = np; a; a = a->parent())
        if (a == owner_) throw std::invalid_argument("an object cannot become its own descendant");
    const Handle h = owner_->handle();
    if (old) {
        auto& s = old->children_;
        s.erase(std::remove(s.begin(), s.end(), h), s.end());
    } else {
        w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), h), w.roots_.end());
    }
    if (np) {
        np->children_.push_back(h);
        owner_->parent_ = np->handle();
    } else {
        w.roots_.push_back(h);
        owner_->parent_ = {};
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
    }
    Moved();
    owner_->RefreshActiveInHierarchy(np ? np->activeInHierarchy() : true);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(data_->localPosition) : data_->localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Rotation Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * data_->localRotation : data_->localRotation;
}

void Transform::SetRotation(Rotation world) {
    const Transform* p = parent();
    SetLocalRotation(p ? (Rotation::Inverse(p->rotation()) * world).Normalized() : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), data_->localScale) : data_->localScale;
}

void Transform::GetWorldPose(Vector3& position, Rotation& rotation, Vector3& scale) const {
    const Transform* p = parent();
    if (!p) {
        position = data_->localPosition;
        rotation = data_->localRotation;
        scale = data_->localScale;
        return;
    }
    Vector3 pp, ps;
    Rotation pr;
    p->GetWorldPose(pp, pr, ps);
    position = pp + pr * Vector3::Scale(ps, data_->localPosition);
    rotation = pr * data_->localRotation;
    scale = Vector3::Scale(ps, data_->localScale);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = lossyScale();
    const Vector3 v = Rotation::Inverse(rotation()) * (world - position());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * offset : offset));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Rotation::LookRotation(dir, worldUp));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Rotation q = Rotation::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation((q * rotation()).Normalized());
}

}  // namespace pr
