/*
 * Colliders are kept in a dense list, with a second table leading from handle index to list
 * position. Changes only raise an epoch; the next cast sees that its cache is behind and rebuilds
 * it in list order. The cast then filters by layer and bounding sphere before it runs the exact
 * shape test.
 */
#include "platform/services/physics/physics.h"

namespace pr {

namespace {
// A ray that misses the bounding sphere (or meets it only beyond maxDistance) misses the shape.
bool MissesSphere(const Ray& ray, float maxDistance, Vector3 centre, float radius) {
    const Vector3 oc = ray.origin - centre;
    // With a unit direction, the distances t to the sphere solve t² + 2bt + q = 0; q is positive
    // when the origin is outside.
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
        const Member& m = colliders_[i];
        Entry& e = entries_[i];
        int layer = -1;
        if (!m.placement->Place(m.collider, e.shape, e.pose, layer)) {
            // The rest of the entry may be stale, but a zero bit fails the mask test before it is
            // read.
            e.layerBit = 0;  // never hit
            continue;
        }
        e.layerBit = layer >= 0 && layer < LayerTable::kCount ? 1u << layer : 0u;
        e.bounded = ShapeBounds(e.shape, e.pose, e.centre, e.radius);
    }
    synced_ = epoch_;
}

bool PhysicsScene::Raycast(Ray ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
    ray.direction = ray.direction.Normalized();
    // Written as a negation so that a NaN distance is refused as well.
    if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Sync();
    int found = -1;
    ShapeHit candidate, nearest;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!(e.layerBit & layerMask)) continue;
        if (e.bounded && MissesSphere(ray, maxDistance, e.centre, e.radius)) continue;
        if (RaycastShape(e.shape, e.pose, ray, maxDistance, candidate)) {
            // A hit at exactly maxDistance still counts, so of two equally near colliders the
            // later in the list wins.
            nearest = candidate;
            maxDistance = candidate.distance;  // only nearer hits from here on
            found = static_cast<int>(i);
        }
    }
    if (found < 0) return false;
    const Member& m = colliders_[static_cast<size_t>(found)];
    hit.distance = nearest.distance;
    hit.point = ray.GetPoint(nearest.distance);
    hit.normal = nearest.normal;
    hit.collider = m.placement->Resolve(m.collider);
    return true;
}

void PhysicsScene::Add(Handle collider, const ColliderPlacement& placement) {
    if (collider.IsNull()) return;
    if (collider.index >= slotOf_.size()) slotOf_.resize(collider.index + 1, -1);
    int32_t& slot = slotOf_[collider.index];
    // Handles are compared whole, since the slot is found by index alone.
    if (slot >= 0 && colliders_[static_cast<size_t>(slot)].collider == collider) return;
    slot = static_cast<int32_t>(colliders_.size());
    colliders_.push_back({collider, &placement});
    Touch();
}

void PhysicsScene::Remove(Handle collider) {
    if (collider.index >= slotOf_.size()) return;
    int32_t& slot = slotOf_[collider.index];
    if (slot < 0 || colliders_[static_cast<size_t>(slot)].collider != collider) return;
    const auto at = static_cast<size_t>(slot);
    colliders_[at] = colliders_.back();
    // Must come before slot is cleared: when the removed collider is itself the last, this line
    // writes its own slot, and the -1 below has to win.
    slotOf_[colliders_[at].collider.index] = slot;
    colliders_.pop_back();
    slot = -1;
    Touch();
}

}  // namespace pr
