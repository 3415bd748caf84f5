#include "platform/components/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/services/physics/physics.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr {

namespace {
constexpr float kParallel = 1e-8f;

float Largest(Vector3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void Fill(RaycastHit& hit, const Ray& ray, float t, Vector3 normal, const Collider& c) {
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = normal;
    hit.collider = const_cast<Collider*>(&c);
}

struct Pose {
    Vector3 position, scale;
    Rotation rotation;
    explicit Pose(const Transform& t) { t.GetWorldPose(position, rotation, scale); }
    Vector3 Point(Vector3 local) const {
        return position + rotation * Vector3::Scale(scale, local);
    }
};
}  // namespace

void Collider::OnEnable() {
    world().physics().Add(*this);
}
void Collider::OnDisable() {
    world().physics().Remove(*this);
}
void Collider::ShapeChanged() {
    if (slot_ >= 0) world().physics().Touch();
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Pose pose(transform());
    const Rotation inv = Rotation::Inverse(pose.rotation);
    // In the box's frame, scaled but not rotated: rotation keeps distances, so t stays world.
    const Vector3 c = Vector3::Scale(pose.scale, center_);
    const Vector3 o = inv * (ray.origin - pose.position) - c;
    const Vector3 d = inv * ray.direction;
    float enter = -INFINITY, leave = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float half = std::fabs(size_[i] * pose.scale[i]) * 0.5f;
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < -half || o[i] > half) return false;
            continue;
        }
        float t0 = (-half - o[i]) / d[i], t1 = (half - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxDistance) return false;
    Vector3 n{};
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    Fill(hit, ray, enter, pose.rotation * n, *this);
    return true;
}

bool BoxCollider::Bounds(Vector3& centre, float& radius) const {
    const Pose pose(transform());
    centre = pose.Point(center_);
    radius = Vector3::Scale(pose.scale, size_).Magnitude() * 0.5f;
    return true;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Pose pose(transform());
    const Vector3 c = pose.Point(center_);
    const float r = radius_ * Largest(pose.scale);
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float q = oc.SqrMagnitude() - r * r;
    if (q <= 0) return false;  // starts inside (or on) the sphere
    const float disc = b * b - q;
    if (disc < 0 || b > 0) return false;
    const float enter = -b - std::sqrt(disc);
    if (enter < 0 || enter > maxDistance) return false;
    Fill(hit, ray, enter, (ray.GetPoint(enter) - c).Normalized(), *this);
    return true;
}

bool SphereCollider::Bounds(Vector3& centre, float& radius) const {
    const Pose pose(transform());
    centre = pose.Point(center_);
    radius = std::fabs(radius_) * Largest(pose.scale);
    return true;
}

bool PlaneCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Pose pose(transform());
    const Vector3 n = pose.rotation * Vector3::Up();
    const Vector3 p0 = pose.Point(center_);
    const float denom = Vector3::Dot(n, ray.direction);
    if (std::fabs(denom) < kParallel) return false;
    const float along = Vector3::Dot(p0 - ray.origin, n) / denom;
    if (along < 0 || along > maxDistance) return false;
    const Vector3 p = ray.GetPoint(along);
    const Vector3 local = Rotation::Inverse(pose.rotation) * (p - p0);
    const float hx = size_.x * std::fabs(pose.scale.x) * 0.5f;
    const float hz = size_.y * std::fabs(pose.scale.z) * 0.5f;
    if (size_.x > 0 && std::fabs(local.x) > hx) return false;
    if (size_.y > 0 && std::fabs(local.z) > hz) return false;
    Fill(hit, ray, along, denom > 0 ? -n : n, *this);
    return true;
}

bool PlaneCollider::Bounds(Vector3& centre, float& radius) const {
    if (!(size_.x > 0 && size_.y > 0)) return false;  // endless
    const Pose pose(transform());
    centre = pose.Point(center_);
    radius = Vector2{size_.x * pose.scale.x, size_.y * pose.scale.z}.Magnitude() * 0.5f;
    return true;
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
