/*
 * Exact ray tests for the three collider shapes, and the spheres that let the physics scene skip
 * them. RaycastShape picks the test by kind; each one reports a world distance, which relies on
 * the ray's direction being unit length, and a normal turned against the ray. The hit is written
 * only on success.
 */
#include "platform/services/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pr {

namespace {
constexpr float kParallel = 1e-8f;

float Largest(Vector3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool Hit(ShapeHit& hit, float t, Vector3 normal) {
    hit.distance = t;
    hit.normal = normal;
    return true;
}

// Clips the ray against the three pairs of faces, keeping the latest entry and the earliest exit.
// A box of size 2 at the origin, met from x = -5 along +x, is entered at (-1 + 5) / 1 = 4 and left
// at 6, with normal -x.
bool RaycastBox(const ColliderShape& box, const ShapePose& pose, const Ray& ray, float maxDistance,
                ShapeHit& hit) {
    const Rotation inv = Rotation::Inverse(pose.rotation);
    // In the box's frame, scaled but not rotated: rotation keeps distances, so t stays world.
    const Vector3 c = Vector3::Scale(pose.scale, box.center);
    const Vector3 o = inv * (ray.origin - pose.position) - c;
    const Vector3 d = inv * ray.direction;
    float enter = -INFINITY, leave = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A mirrored (negative) scale must not turn the half size negative.
        const float half = std::fabs(box.size[i] * pose.scale[i]) * 0.5f;
        if (std::fabs(d[i]) < kParallel) {
            // A ray parallel to these faces never crosses them: it misses unless it already runs
            // between them.
            if (o[i] < -half || o[i] > half) return false;
            continue;
        }
        float t0 = (-half - o[i]) / d[i], t1 = (half - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            // Remembers which pair of faces was entered last, as that gives the normal.
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A negative entry means the ray starts inside or the box lies behind it.
    if (axis < 0 || enter < 0 || enter > maxDistance) return false;
    Vector3 n{};
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return Hit(hit, enter, pose.rotation * n);
}

bool RaycastSphere(const ColliderShape& sphere, const ShapePose& pose, const Ray& ray,
                   float maxDistance, ShapeHit& hit) {
    const Vector3 c = pose.Point(sphere.center);
    const float r = sphere.radius * Largest(pose.scale);
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float q = oc.SqrMagnitude() - r * r;
    if (q <= 0) return false;  // starts inside (or on) the sphere
    const float disc = b * b - q;
    if (disc < 0 || b > 0) return false;
    // The smaller root is the near side. With radius 1 and the centre 5 ahead, b = -5 and q = 24,
    // so the entry is 5 - sqrt(1) = 4.
    const float enter = -b - std::sqrt(disc);
    if (enter < 0 || enter > maxDistance) return false;
    return Hit(hit, enter, (ray.GetPoint(enter) - c).Normalized());
}

bool RaycastPlane(const ColliderShape& plane, const ShapePose& pose, const Ray& ray,
                  float maxDistance, ShapeHit& hit) {
    const Vector3 n = pose.rotation * Vector3::Up();
    const Vector3 p0 = pose.Point(plane.center);
    const float denom = Vector3::Dot(n, ray.direction);
    if (std::fabs(denom) < kParallel) return false;
    const float along = Vector3::Dot(p0 - ray.origin, n) / denom;
    if (along < 0 || along > maxDistance) return false;
    const Vector3 p = ray.GetPoint(along);
    // Rotation is undone but scale is not, so the limits below are scaled half sizes.
    const Vector3 local = Rotation::Inverse(pose.rotation) * (p - p0);
    const float hx = plane.size.x * std::fabs(pose.scale.x) * 0.5f;
    // The plane's second size runs along local z, hence size.y with scale.z.
    const float hz = plane.size.y * std::fabs(pose.scale.z) * 0.5f;
    if (plane.size.x > 0 && std::fabs(local.x) > hx) return false;
    if (plane.size.y > 0 && std::fabs(local.z) > hz) return false;
    return Hit(hit, along, denom > 0 ? -n : n);
}
}  // namespace

bool RaycastShape(const ColliderShape& shape, const ShapePose& pose, const Ray& ray,
                  float maxDistance, ShapeHit& hit) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return RaycastBox(shape, pose, ray, maxDistance, hit);
        case ColliderShape::Kind::Sphere:
            return RaycastSphere(shape, pose, ray, maxDistance, hit);
        case ColliderShape::Kind::Plane:
            return RaycastPlane(shape, pose, ray, maxDistance, hit);
    }
    return false;
}

bool ShapeBounds(const ColliderShape& shape, const ShapePose& pose, Vector3& centre,
                 float& radius) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            centre = pose.Point(shape.center);
            // Half the scaled diagonal reaches the corners at any rotation: size (2, 2, 1) gives 3
            // * 0.5 = 1.5.
            radius = Vector3::Scale(pose.scale, shape.size).Magnitude() * 0.5f;
            return true;
        case ColliderShape::Kind::Sphere:
            centre = pose.Point(shape.center);
            radius = std::fabs(shape.radius) * Largest(pose.scale);
            return true;
        case ColliderShape::Kind::Plane:
            // One endless side is enough to leave the plane without a sphere; the scene then
            // always runs the exact test on it if its layer matches.
            if (!(shape.size.x > 0 && shape.size.y > 0)) return false;  // endless
            centre = pose.Point(shape.center);
            radius = Vector2{shape.size.x * pose.scale.x, shape.size.y * pose.scale.z}.Magnitude() *
                     0.5f;
            return true;
    }
    return false;
}

}  // namespace pr
