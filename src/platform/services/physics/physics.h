#pragma once
// Physics queries of one world: the enabled colliders and the layer table of the current scene
// live here. There is no simulation.
//
// A ray cast walks a dense list of every collider's layer and bounding sphere, and runs the
// exact shape test only where the ray meets that sphere. The list is rebuilt by the first cast
// after anything moved (any transform of the world, a layer, a shape, a collider switched on or
// off), so casts in a still scene touch nothing else.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/components/colliders.h"
#include "platform/core/math/ray.h"
#include "platform/services/physics/layers.h"

namespace pr {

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

  private:
    friend class Collider;
    struct Entry {
        Vector3 centre;
        float radius;
        uint32_t layerBit;
        bool bounded;
    };
    void Add(Collider& c);
    void Remove(Collider& c);
    void Sync() const;

    std::vector<Collider*> colliders_;  // enabled ones, in no particular order
    LayerTable layers_;
    uint64_t epoch_ = 1;
    // The cache of Sync, index for index with colliders_.
    mutable std::vector<Entry> entries_;
    mutable uint64_t synced_ = 0;
};

// Reads the running world's physics scene (defined in engine/facades.cpp, like every free function
// that reads the current world).
namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
             uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
}  // namespace Physics

}  // namespace pr
