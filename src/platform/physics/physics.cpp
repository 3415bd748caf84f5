#include "platform/physics/physics.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace pr {

bool PhysicsScene::Raycast(Ray ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
    ray.direction = ray.direction.Normalized();
    if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : colliders_) {
        if (!LayerMask{layerMask}.Contains(c->gameObject().layer())) continue;
        if (c->Raycast(ray, maxDistance, candidate)) {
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
}

void PhysicsScene::Remove(Collider& c) {
    if (c.slot_ < 0) return;
    const auto at = static_cast<size_t>(c.slot_);
    colliders_[at] = colliders_.back();
    colliders_[at]->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
}

namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    World* w = World::Current();
    return w && w->physics().Raycast(ray, hit, maxDistance, layerMask);
}
}  // namespace Physics

}  // namespace pr
