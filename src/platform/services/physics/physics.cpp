#include "platform/services/physics/physics.h"

#include "platform/world/game_object.h"

namespace pr {

namespace {
// A ray that misses the bounding sphere (or meets it only beyond maxDistance) misses the shape.
bool MissesSphere(const Ray& ray, float maxDistance, Vector3 centre, float radius) {
    const Vector3 oc = ray.origin - centre;
    const float b = Vector3::Dot(oc, ray.direction);
    const float q = oc.SqrMagnitude() - radius * radius;
    if (q > 0 && b > 0) return true;  // outside and heading away
    if (b * b - q < 0) return true;   // passes beside it
    // Outside, the entry lies at least -b - radius along the ray.
    return q > 0 && -b - radius > maxDistance;
}
}  // namespace

void PhysicsScene::Sync() const {
    if (synced_ == epoch_) return;
    entries_.resize(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Collider& c = *colliders_[i];
        Entry& e = entries_[i];
        const int layer = c.gameObject().layer();
        e.layerBit = layer >= 0 && layer < LayerTable::kCount ? 1u << layer : 0u;
        e.bounded = c.Bounds(e.centre, e.radius);
    }
    synced_ = epoch_;
}

bool PhysicsScene::Raycast(Ray ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
    ray.direction = ray.direction.Normalized();
    if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Sync();
    bool found = false;
    RaycastHit candidate;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!(e.layerBit & layerMask)) continue;
        if (e.bounded && MissesSphere(ray, maxDistance, e.centre, e.radius)) continue;
        if (colliders_[i]->Raycast(ray, maxDistance, candidate)) {
            hit = candidate;
            maxDistance = candidate.distance;  // only nearer hits from here on
            found = true;
        }
    }
    return found;
}

void PhysicsScene::Add(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    Touch();
}

void PhysicsScene::Remove(Collider& c) {
    if (c.slot_ < 0) return;
    const auto at = static_cast<size_t>(c.slot_);
    colliders_[at] = colliders_.back();
    colliders_[at]->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
    Touch();
}

}  // namespace pr
