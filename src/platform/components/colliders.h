#pragma once
// Colliders: shapes that ray casts can hit. There is no simulation; a collider only answers
// queries. A collider takes part while it is enabled and its object is active in the hierarchy,
// with the object's layer, and follows its object's world pose (position, rotation, scale).
// Shapes are set through their setters, so that the physics scene knows when to look again.

#include "platform/core/math/vector.h"
#include "platform/services/physics/physics.h"
#include "platform/world/component.h"

namespace pr {

class TypeRegistry;

// What the physics scene reads of a collider is its shape, a value; the scene keeps it with the
// collider's handle and asks for it again after anything changed.
class Collider : public Component {
  public:
    virtual ColliderShape Shape() const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();
};

// A box of `size` around `center`, both in the object's local frame.
class BoxCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetSize(Vector3 s) {
        size_ = s;
        ShapeChanged();
    }

    ColliderShape Shape() const override;

  private:
    friend void RegisterColliderTypes(TypeRegistry& registry);
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

// A sphere of `radius` around `center`; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    ColliderShape Shape() const override;

  private:
    friend void RegisterColliderTypes(TypeRegistry& registry);
    Vector3 center_{};
    float radius_ = 0.5f;
};

// A flat rectangle through `center` across the object's local x and z axes, `size` (x, z) long,
// facing its local +y; it is hit from either side. A size of 0 or less along an axis makes it
// endless that way.
class PlaneCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    Vector2 size() const { return size_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetSize(Vector2 s) {
        size_ = s;
        ShapeChanged();
    }

    ColliderShape Shape() const override;

  private:
    friend void RegisterColliderTypes(TypeRegistry& registry);
    Vector3 center_{};
    Vector2 size_{10, 10};
};

// The three shapes and their scene fields: center, size, radius.
void RegisterColliderTypes(TypeRegistry& registry);

}  // namespace pr
