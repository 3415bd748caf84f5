#pragma once
// Colliders: shapes that ray casts can hit. There is no simulation; a collider only answers
// queries. A collider takes part while it is enabled and its object is active in the hierarchy,
// with the object's layer, and follows its object's world pose (position, rotation, scale).

#include "platform/component.h"
#include "platform/math/ray.h"
#include "platform/math/vector.h"

namespace pr {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;  // valid until the scene changes
};

class Collider : public Component {
  public:
    // The nearest entry point of `ray` (unit direction) within `maxDistance`; false when the ray
    // misses or starts inside the shape.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsScene;
    int slot_ = -1;  // index in the physics scene's list while enabled
};

// A box of `size` around `center`, both in the object's local frame.
class BoxCollider : public Collider {
  public:
    Vector3 center{};
    Vector3 size{1, 1, 1};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A sphere of `radius` around `center`; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
  public:
    Vector3 center{};
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A flat rectangle through `center` across the object's local x and z axes, `size` (x, z) long,
// facing its local +y; it is hit from either side. A size of 0 or less along an axis makes it
// endless that way.
class PlaneCollider : public Collider {
  public:
    Vector3 center{};
    Vector2 size{10, 10};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace pr
