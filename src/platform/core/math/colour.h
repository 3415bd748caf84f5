/*
 * Holds a four-float colour value with component-wise arithmetic and blending. Nothing is clamped
 * except the blend factor, so sums and products may leave the nominal range. Alpha takes part in
 * every operator just like the other channels.
 */
#pragma once
// Colour: red, green, blue, alpha as 32-bit floats, nominally 0 to 1.

#include "platform/core/math/mathf.h"

namespace pr {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Adding two opaque colours gives alpha 2.
    constexpr Colour operator+(Colour o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Colour operator-(Colour o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Tints channel by channel: White leaves a colour unchanged, Clear turns it to all zeros.
    constexpr Colour operator*(Colour o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Colour&) const = default;

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }
    static constexpr Colour Lerp(Colour a, Colour b, float t) {
        // Keeps the result between the two ends: Black to White at 0.25 gives (0.25, 0.25, 0.25,
        // 1).
        t = mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; returns false on anything else.
    static bool FromHex(const char* text, Colour& out);
};

}  // namespace pr
