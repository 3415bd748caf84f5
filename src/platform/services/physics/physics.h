#pragma once
// Physics queries of one world: the enabled colliders and the layer table of the current scene
// live here. There is no simulation.
//
// The scene knows each collider by its handle and keeps its shape, pose and layer as values. A
// ray cast walks a dense list of every collider's layer and bounding sphere, and runs the exact
// shape test only where the ray meets that sphere. The list is read again from the world by the
// first cast after anything moved (any transform of the world, a layer, a shape, a collider
// switched on or off), so casts in a still scene touch nothing else.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math/ray.h"
#include "platform/services/physics/layers.h"
#include "platform/services/physics/shapes.h"

namespace pr {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;  // valid until the scene changes
};

// What the physics scene asks of the world its colliders belong to, collider by handle.
class ColliderPlacement {
  public:
    // The collider's shape and world pose, and its object's layer, as they are now; false when
    // the collider is gone.
    virtual bool Place(Handle collider, ColliderShape& shape, ShapePose& pose,
                       int& layer) const = 0;
    // The collider a hit names.
    virtual Collider* Resolve(Handle collider) const = 0;

  protected:
    ~ColliderPlacement() = default;
};

class PhysicsScene {
  public:
    // The nearest hit of `ray` on a collider whose object's layer is in `layerMask`, no farther
    // than `maxDistance`. The ray's direction need not be unit length; a zero one hits nothing.
    bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = INFINITY,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;

    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    size_t colliderCount() const { return colliders_.size(); }
    // Something that shapes may depend on changed: the next cast looks at every collider again.
    void Touch() { ++epoch_; }

    // An enabled collider takes part from Add to Remove, placed by `placement` (which outlives
    // it here). Adding one twice, or removing one that is not here, changes nothing.
    void Add(Handle collider, const ColliderPlacement& placement);
    void Remove(Handle collider);

  private:
    struct Entry {
        ColliderShape shape;
        ShapePose pose;
        Vector3 centre;
        float radius;
        uint32_t layerBit;
        bool bounded;
    };
    struct Member {
        Handle collider;
        const ColliderPlacement* placement;
    };
    void Sync() const;

    std::vector<Member> colliders_;  // enabled ones, in no particular order
    std::vector<int32_t> slotOf_;    // colliders_ index by handle index; -1 for none
    LayerTable layers_;
    uint64_t epoch_ = 1;
    // The cache of Sync, index for index with colliders_.
    mutable std::vector<Entry> entries_;
    mutable uint64_t synced_ = 0;
};

// Reads the running world's physics scene (defined in engine/facades.cpp, like every free
// function that reads the current world).
namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
             uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
}  // namespace Physics

}  // namespace pr
