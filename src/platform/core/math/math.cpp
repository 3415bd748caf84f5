/*
 * Implements the vector, colour, angle and rotation operations that need more than a line or two.
 * Rotations are built from an axis and angle, from Euler angles or from a look direction, and most
 * of these paths lean on the normalising functions, which return a fixed value for inputs too
 * short to have a direction. Scalar smoothing runs through the vector version, so both share one
 * formula.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/math/colour.h"
#include "platform/core/math/mathf.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"

namespace pr {

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}

// Lengths of 1e-5 or less give the zero vector rather than a division by almost nothing.
// LookRotation relies on this to detect missing or parallel directions.
Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a rational polynomial. With smoothTime 1 and deltaTime 0.5, omega is
    // 2, x is 1 and e is about 0.368; going from 0 to 10 at rest, this step reaches about 2.63 and
    // leaves velocity at about 7.37.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Caps the distance used by the spring, which limits speed. With the default infinite maxSpeed
    // the comparison is never true.
    if (change.SqrMagnitude() > maxChange * maxChange) change = change.Normalized() * maxChange;
    // Moves the working target to match the capped distance; the real one stays in originalTarget
    // for the guard below.
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = target + (change + temp) * e;
    // Overshoot guard: never pass the original target.
    if (Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        // Both operands are now equal, so this brings velocity to zero and the next call starts at
        // rest on the target.
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Colour::FromHex(const char* text, Colour& out) {
    if (!text || text[0] != '#') return false;
    const size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives about (1, 0.502, 0,
    // 1).
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        v[i] = static_cast<unsigned>(std::strtoul(pair, &end, 16));
        // Parsing must consume both characters; "g4" stops at once and fails. out is still
        // untouched here, so a failed call leaves the caller's colour as it was.
        if (end != pair + 2) return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

namespace mathf {

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which would break the half-open
    // range.
    return r >= 360.0f ? 0.0f : r;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Runs the motion along x alone; y and z stay zero. The new velocity must be copied back for
    // the next call.
    Vector3 v{velocity, 0, 0};
    Vector3 out =
        Vector3::SmoothDamp({current, 0, 0}, {target, 0, 0}, v, smoothTime, deltaTime, maxSpeed);
    velocity = v.x;
    return out.x;
}

}  // namespace mathf

Rotation Rotation::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about up gives about (0, 0.707, 0, 0.707).
    const float h = degrees * mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Rotation Rotation::Euler(Vector3 e) {
    // Ry * Rx * Rz: z is applied first, then x, then y.
    return AngleAxis(e.y, Vector3::Up()) * AngleAxis(e.x, Vector3::Right()) *
           AngleAxis(e.z, Vector3::Forward());
}

Rotation Rotation::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Rotation Rotation::Lerp(Rotation a, Rotation b, float t) {
    t = mathf::Clamp01(t);
    // q and -q are the same rotation, so flipping b when the dot product is negative selects the
    // shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Rotation r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
    // The straight line between unit quaternions cuts inside the unit sphere: halfway from (0, 0,
    // 0, 1) to (0, 1, 0, 0) has length 0.707 before this.
    return r.Normalized();
}

float Rotation::Angle(Rotation a, Rotation b) {
    // The absolute value treats q and -q as equal, so the result lies in 0 to 180. The cap stops
    // rounding above 1 from making acos return NaN.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * mathf::kRad2Deg;
}

// Assumes a unit quaternion and does not normalise. For 90 degrees about up and v = (0, 0, 1), t
// is (1.414, 0, 0), and the sum is (1, 0, 0): forward turns to right.
Vector3 Rotation::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Rotation::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz, read back for x, then y and z.
    const Rotation q = Normalized();
    const float m12 = 2 * (q.y * q.z - q.w * q.x);  // = -sin(x)
    const float sx = mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = ±90 degrees the four entries read below all shrink towards zero, and atan2 could no
    // longer separate y from z.
    if (std::fabs(sx) < 0.9999995f) {
        ex = std::asin(sx);
        const float m02 = 2 * (q.x * q.z + q.w * q.y);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        const float m10 = 2 * (q.x * q.y + q.w * q.z);
        const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn about the vertical axis into y.
        ex = sx > 0 ? mathf::kPi / 2 : -mathf::kPi / 2;
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        // With x at 90 only y - z can be recovered: Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    // asin limits x to -90 to 90 before wrapping, so -30 reads back as 330, and other turns come
    // back as an equivalent triple.
    return {mathf::Repeat360(ex * mathf::kRad2Deg), mathf::Repeat360(ey * mathf::kRad2Deg),
            mathf::Repeat360(ez * mathf::kRad2Deg)};
}

Rotation Rotation::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-10f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up is parallel to forward, as when looking straight up with the default up, so world forward
    // takes its place to find a right axis.
    if (r.SqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Rotation q;
    // Each branch takes its root from a quaternion component known to be well above zero, so s is
    // a sound divisor. Identity has trace 3, giving s = 4 and w = 1; a half turn about x has trace
    // -1 and takes the next branch, giving x = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace pr
