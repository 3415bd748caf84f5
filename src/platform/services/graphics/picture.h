#pragma once
// Pictures painted on the CPU, once, for procedural sprites and surface textures: a small
// coverage painter over signed distance functions, and tileable noise. No GL here; the window
// backend uploads what it is given. Everything is in picture units: 0 to 1 on both axes, y up.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace pr {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows bottom to top, as GL reads them
};

struct Rgba {
    float r, g, b, a;
};

inline constexpr Rgba kPaintWhite{1, 1, 1, 1};
inline constexpr Rgba kPaintOutline{0.16f, 0.18f, 0.24f, 1};

// Signed distances: negative inside.
namespace sdf {
float Circle(float u, float v, float cx, float cy, float r);
float Capsule(float u, float v, float ax, float ay, float bx, float by, float r);
// A rounded box centred at (cx, cy), half sizes (hx, hy), turned by `angle` radians.
float Box(float u, float v, float cx, float cy, float hx, float hy, float r, float angle = 0);

// Convex polygon, counter-clockwise points.
template <size_t N>
float Polygon(float u, float v, const std::array<std::array<float, 2>, N>& p) {
    float d = 1e9f;
    bool inside = true;
    for (size_t i = 0; i < N; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % N];
        d = std::min(d, Capsule(u, v, a[0], a[1], b[0], b[1], 0));
        const float cross = (b[0] - a[0]) * (v - a[1]) - (b[1] - a[1]) * (u - a[0]);
        if (cross < 0) inside = false;
    }
    return inside ? -d : d;
}
}  // namespace sdf

// A square picture; shapes are blended one over the other with a one-pixel smooth edge.
class Painter {
  public:
    explicit Painter(int size);

    using Sdf = std::function<float(float, float)>;

    void Fill(const Sdf& sdf, Rgba c, float grow = 0);
    // The shape with a dark outline of `outline` picture units around it.
    void Outlined(const Sdf& sdf, Rgba c, float outline = 0.03f);
    void Into(Picture& out) const;

  private:
    int size_;
    std::vector<Rgba> px_;
};

// Tileable value noise and its sums, for surface textures.
namespace noise {
float Hash(int x, int y, int seed);
float Value(float x, float y, int period, int seed);  // over a `period` lattice
float Fbm(float u, float v, int basePeriod, int octaves, int seed);
}  // namespace noise

Rgba Mix(Rgba a, Rgba b, float t);  // opaque; t clamped to [0, 1]
float SmoothStep(float e0, float e1, float x);

// An opaque `size` x `size` picture whose every pixel is `shade` at the pixel's centre.
void ShadeInto(int size, const std::function<Rgba(float, float)>& shade, Picture& out);

}  // namespace pr
