#pragma once
// Rotation: a unit quaternion (x, y, z, w). Euler angles are degrees, and Euler(x, y, z) turns
// about z first, then x, then y. In a product P * Q, Q is applied first.

#include "platform/core/math/vector.h"

namespace pr {

struct Rotation {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Rotation() = default;
    constexpr Rotation(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Rotation Identity() { return {}; }
    static Rotation Euler(Vector3 degrees);
    static Rotation Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Rotation AngleAxis(float degrees, Vector3 axis);
    // Looks along forward with up as close to `up` as it can be.
    static Rotation LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Rotation Inverse(Rotation q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Rotation a, Rotation b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Normalised linear interpolation, factor clamped to [0, 1], along the shorter arc.
    static Rotation Lerp(Rotation a, Rotation b, float t);
    static float Angle(Rotation a, Rotation b);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vector3 EulerAngles() const;
    Rotation Normalized() const;

    constexpr Rotation operator*(Rotation q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Rotation&) const = default;
};

}  // namespace pr
