#pragma once
// Physics queries of one world: the enabled colliders, the layer table of the current scene and
// the fixed physics time step live here. There is no simulation.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/ray.h"
#include "platform/physics/colliders.h"
#include "platform/physics/layers.h"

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

  private:
    friend class Collider;
    void Add(Collider& c);
    void Remove(Collider& c);

    std::vector<Collider*> colliders_;  // enabled ones, in no particular order
    LayerTable layers_;
};

// Reads the running world's physics scene.
namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
             uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
}  // namespace Physics

}  // namespace pr
