#pragma once
// The shapes a ray cast can hit, as plain values: what a collider is, in its object's local
// frame, and the world pose it is placed at. The exact tests of the physics scene.

#include <cstdint>

#include "platform/core/math/ray.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"

namespace pr {

struct ShapePose {
    Vector3 position, scale{1, 1, 1};
    Rotation rotation;
    Vector3 Point(Vector3 local) const {
        return position + rotation * Vector3::Scale(scale, local);
    }
};

struct ColliderShape {
    enum class Kind : uint8_t {
        Box,     // `size` around `center`
        Sphere,  // `radius` around `center`; the largest axis of the scale scales it
        Plane,   // a rectangle through `center` across local x and z, `size` (x, z) long,
                 // facing local +y, hit from either side; a size of 0 or less is endless
    };
    Kind kind = Kind::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};  // a plane's in x and y
    float radius = 0.5f;
};

// Where a ray meets a shape: `distance` along it and the unit normal facing the ray.
struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

// The nearest entry point of `ray` (unit direction) within `maxDistance`; false when the ray
// misses or starts inside the shape.
bool RaycastShape(const ColliderShape& shape, const ShapePose& pose, const Ray& ray,
                  float maxDistance, ShapeHit& hit);
// A world-space sphere around the whole shape; false for a shape without bounds.
bool ShapeBounds(const ColliderShape& shape, const ShapePose& pose, Vector3& centre, float& radius);

}  // namespace pr
