/*
 * Connects colliders to the physics scene of their world. Enabling a collider adds its handle
 * together with the world's one placer, and disabling it takes the handle out again. The placer
 * turns a handle back into a collider and reads its shape, pose and layer at that moment, so
 * nothing is cached here.
 */
#include "platform/components/colliders.h"

#include "platform/world/game_object.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr {

namespace {
// Places a world's colliders for its physics scene (one per world, its PerWorld entry).
class ColliderPlacer final : public ColliderPlacement {
  public:
    const World* world = nullptr;

    bool Place(Handle h, ColliderShape& shape, ShapePose& pose, int& layer) const override {
        const Collider* c = Resolve(h);
        // A handle that no longer resolves leaves the three outputs untouched, so they count only
        // when the result is true.
        if (!c) return false;
        shape = c->Shape();
        c->transform().GetWorldPose(pose.position, pose.rotation, pose.scale);
        layer = c->gameObject().layer();
        return true;
    }
    Collider* Resolve(Handle h) const override {
        // Only colliders join the scene, under their own handles.
        return static_cast<Collider*>(world->ResolveComponent(h));
    }
};
}  // namespace

void Collider::OnEnable() {
    auto& placer = world().PerWorld<ColliderPlacer>();
    // Must come before Add: the placer starts with a null world, and Place and Resolve dereference
    // it.
    placer.world = &world();
    world().physics().Add(handle(), placer);
}
void Collider::OnDisable() {
    world().physics().Remove(handle());
}
void Collider::ShapeChanged() {
    world().physics().Touch();
}

ColliderShape BoxCollider::Shape() const {
    return {ColliderShape::Kind::Box, center_, size_};
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s{ColliderShape::Kind::Sphere, center_};
    s.radius = radius_;
    return s;
}

ColliderShape PlaneCollider::Shape() const {
    // size_.y is the length along local z: a size of {10, 4} goes out as {10, 4, 0}, 10 along x
    // and 4 along z.
    return {ColliderShape::Kind::Plane, center_, {size_.x, size_.y, 0}};
}

void RegisterColliderTypes(TypeRegistry& r) {
    r.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
    r.Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
    r.Register<PlaneCollider>("PlaneCollider")
        .Field("center", &PlaneCollider::center_)
        .Field("size", &PlaneCollider::size_);
}

}  // namespace pr
