/*
 * Turns local poses into world poses and back by walking the chain of parent transforms; no world
 * pose is stored. World reads recurse to the root, while world setters convert into the parent's
 * frame and end in the local setters, which write the pose slot and notify physics through Moved.
 * Reparenting changes the parent pointer here first, then has the host update its object lists.
 */
#include "platform/world/transform.h"

#include <stdexcept>

#include "platform/services/physics/physics.h"
#include "platform/world/object_host.h"

namespace pr {

Transform::Transform(GameObject& owner, ObjectHost& host)
    : owner_(&owner), host_(&host), data_(host.services_.transforms->Allocate()) {}

Transform::~Transform() {
    host_->services_.transforms->Free(data_);
}

void Transform::Moved() {
    host_->services_.physics->Touch();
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

size_t Transform::childCount() const {
    return host_->ChildCount(*owner_);
}

Transform& Transform::GetChild(size_t index) const {
    Transform* c = host_->ChildTransform(*owner_, index);
    if (!c) throw std::out_of_range("Transform child out of bounds");
    return *c;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose is read before parent_ changes, because position() and rotation() walk
    // through it. Scale is not compensated: the local scale stays, so lossyScale() may differ
    // under the new parent.
    const Vector3 pos = position();
    const Rotation rot = rotation();
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so parenting to oneself throws too. It runs before
    // anything is written, so a refused call leaves the hierarchy as it was.
    for (const Transform* a = newParent; a; a = a->parent_)
        if (a == this) throw std::invalid_argument("an object cannot become its own descendant");
    parent_ = newParent;
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
    }
    Moved();
    host_->Reparented(*owner_, newParent ? &newParent->gameObject() : nullptr);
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

// Recurses once per ancestor, where position() walks the chain again for rotation and scale at
// each level. Under an unrotated root at (10,0,0) with scale 2, a local (1,0,0) gives 10 + 2 * 1 =
// 12 on x.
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
    // A zero scale on an axis cannot be inverted, so that coordinate comes back as 0 rather than
    // infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * offset : offset));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    // Within about 1e-6 units of the target there is no usable direction, and the rotation is
    // kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Rotation::LookRotation(dir, worldUp));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Rotation q = Rotation::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation((q * rotation()).Normalized());
}

}  // namespace pr
