/*
 * Pictures are made here in two ways. A Painter starts transparent, blends distance-function
 * shapes over one another in float colour, and turns them into bytes only when copied out;
 * ShadeInto calls a function for each pixel and writes opaque bytes at once. Both sample at pixel
 * centres and store row 0, the smallest v, first. The noise depends on nothing but its arguments,
 * so a seed repeats its texture.
 */
#include "platform/services/graphics/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pr {

namespace sdf {
float Circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

// Projects the point onto the segment and clamps h to its ends, which rounds them. The ends must
// differ, because the projection divides by the squared length.
float Capsule(float u, float v, float ax, float ay, float bx, float by, float r) {
    const float pax = u - ax, pay = v - ay, bax = bx - ax, bay = by - ay;
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}

float Box(float u, float v, float cx, float cy, float hx, float hy, float r, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float px = (u - cx) * c + (v - cy) * s, py = -(u - cx) * s + (v - cy) * c;
    // r comes off the half sizes here and is given back at the end, so rounding cuts the corners
    // without enlarging the box: with hx 0.3 and r 0.1, the point px 0.3, py 0 gives 0.1 - 0.1 =
    // 0.
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}
}  // namespace sdf

Painter::Painter(int size) : size_(size), px_(size_t(size) * size_t(size)) {
    for (auto& p : px_) p = {0, 0, 0, 0};
}

void Painter::Fill(const Sdf& sdf, Rgba c, float grow) {
    const float pixel = 1.0f / float(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const float u = (float(x) + 0.5f) * pixel, v = (float(y) + 0.5f) * pixel;
            const float d = (sdf(u, v) - grow) / pixel;
            // d is in pixels, so the edge fades over one pixel: full cover half a pixel inside,
            // half on the edge, none half a pixel outside.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover <= 0) continue;
            Rgba& p = px_[size_t(y) * size_t(size_) + size_t(x)];
            const float a = cover + p.a * (1 - cover);
            if (a <= 0) continue;
            // Stored colours are not multiplied by alpha, hence the division: white at cover 0.5
            // over an empty pixel stays 0.5 / 0.5 = 1 instead of darkening.
            p.r = (c.r * cover + p.r * p.a * (1 - cover)) / a;
            p.g = (c.g * cover + p.g * p.a * (1 - cover)) / a;
            p.b = (c.b * cover + p.b * p.a * (1 - cover)) / a;
            p.a = a;
        }
}

void Painter::Outlined(const Sdf& sdf, Rgba c, float outline) {
    // The grown shape goes first, so that an opaque fill covers its middle and leaves the rim.
    Fill(sdf, kPaintOutline, outline);
    Fill(sdf, c);
}

void Painter::Into(Picture& out) const {
    out.width = out.height = size_;
    out.rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        out.rgba[i * 4 + 0] = uint8_t(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        out.rgba[i * 4 + 1] = uint8_t(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        out.rgba[i * 4 + 2] = uint8_t(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        out.rgba[i * 4 + 3] = uint8_t(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    }
}

namespace noise {
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Value(float x, float y, int period, int seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const auto h = [&](int i, int j) {
        // The second modulo wraps negative cells too: -1 with period 4 becomes 3. The period must
        // be positive.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float Fbm(float u, float v, int basePeriod, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Frequency and period double together, so each octave still repeats when u or v grows by
        // 1.
        sum += Value(u * float(period), v * float(period), period, seed + o) * amp;
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights brings the result back to 0 to 1; it needs at least one
    // octave.
    return sum / norm;
}
}  // namespace noise

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

float SmoothStep(float e0, float e1, float x) {
    // Swapped edges give a falling step; equal ones would divide by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void ShadeInto(int size, const std::function<Rgba(float, float)>& shade, Picture& out) {
    out.width = out.height = size;
    out.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = shade((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            unsigned char* px = &out.rgba[size_t(y * size + x) * 4];
            px[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            px[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            px[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            px[3] = 255;
        }
}

}  // namespace pr
