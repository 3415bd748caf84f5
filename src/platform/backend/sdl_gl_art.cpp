/*
 * Draws sprite shapes, icons and surface textures pixel by pixel in code. For a shape, PaintShape
 * picks a routine by name; most of them hand signed distance functions to a Painter, which layers
 * them on a float canvas that is turned into bytes at the end. Later fills cover earlier ones, so
 * the order of calls is the order of the layers. PaintSurface works apart from this: it picks a
 * colour function, most of them built on hashed noise, and runs it for each pixel. The noise has
 * constant seeds, so a name gives the same picture each time; an unknown name returns false and
 * leaves the output untouched.
 */
#include "platform/backend/sdl_gl_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace pr::art {

namespace {

// Straight alpha, not premultiplied. Channels are meant to lie in 0 to 1, but a shade may go
// slightly over, since the values are clamped before they become bytes.
struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kOutline{0.16f, 0.18f, 0.24f, 1};

// A small coverage painter: shapes are signed distance functions in picture units (0 to 1 on
// both axes, y up), blended one over the other with a one-pixel smooth edge.
class Painter {
  public:
    explicit Painter(int size) : size_(size), px_(size_t(size) * size_t(size)) {
        for (auto& p : px_) p = {0, 0, 0, 0};
    }

    using Sdf = std::function<float(float, float)>;

    // Calls `sdf` once for each pixel of the canvas and blends `c` where it is negative or within
    // half a pixel of zero. A positive `grow` moves the edge outwards by that many picture units.
    // The function is used only during the call, so lambdas may capture locals by reference.
    void Fill(const Sdf& sdf, Rgba c, float grow = 0) {
        const float pixel = 1.0f / float(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Sampled at pixel centres, which keeps mirrored shapes symmetric: at size 128 the
                // first centre is 0.5 / 128 and the last 127.5 / 128.
                const float u = (float(x) + 0.5f) * pixel, v = (float(y) + 0.5f) * pixel;
                // Divided by the pixel size, the distance is in pixels, so the soft edge is one
                // pixel wide at any canvas size.
                const float d = (sdf(u, v) - grow) / pixel;
                // Half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                Rgba& p = px_[size_t(y) * size_t(size_) + size_t(x)];
                const float a = cover + p.a * (1 - cover);
                if (a <= 0) continue;
                // The sum is weighted by alpha, so it is divided by the new alpha to get back to a
                // straight colour. White at cover 0.5 on a clear pixel gives 0.5 / 0.5 = 1: the
                // edge stays white and only its alpha is halved, with no dark fringe from the
                // clear black below.
                p.r = (c.r * cover + p.r * p.a * (1 - cover)) / a;
                p.g = (c.g * cover + p.g * p.a * (1 - cover)) / a;
                p.b = (c.b * cover + p.b * p.a * (1 - cover)) / a;
                p.a = a;
            }
    }
    // The shape with a dark outline of `outline` picture units around it.
    void Outlined(const Sdf& sdf, Rgba c, float outline = 0.03f) {
        // The grown shape goes first: the second fill then covers its middle and leaves just the
        // rim showing.
        Fill(sdf, kOutline, outline);
        Fill(sdf, c);
    }

    // Replaces size and contents of `out`, four bytes a pixel, in the canvas's own row order.
    void Into(Picture& out) const {
        out.width = out.height = size_;
        out.rgba.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            // Clamped before the cast, since a value over 255 would wrap in a byte, and rounded
            // rather than cut: 0.16 * 255 = 40.8 becomes 41.
            out.rgba[i * 4 + 0] = uint8_t(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
            out.rgba[i * 4 + 1] = uint8_t(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
            out.rgba[i * 4 + 2] = uint8_t(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
            out.rgba[i * 4 + 3] = uint8_t(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
        }
    }

  private:
    int size_;
    // Row after row starting at v = 0, so the first row is the bottom of the picture.
    std::vector<Rgba> px_;
};

float Circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

// Distance to the segment from a to b, less the radius. `h` is how far along the segment the
// nearest point lies, held to 0 to 1 so that the ends come out round. The two ends must differ, or
// the division is 0 / 0.
float Capsule(float u, float v, float ax, float ay, float bx, float by, float r) {
    const float pax = u - ax, pay = v - ay, bax = bx - ax, bay = by - ay;
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}

// A rounded box centred at (cx, cy), half sizes (hx, hy), turned by `angle` radians.
float Box(float u, float v, float cx, float cy, float hx, float hy, float r, float angle = 0) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The point is turned into the box's own frame instead of turning the box; a positive angle
    // turns the box counter-clockwise.
    const float px = (u - cx) * c + (v - cy) * s, py = -(u - cx) * s + (v - cy) * c;
    // The half sizes include the rounding: the straight core is smaller by `r` and the radius is
    // put back at the end. With hx = 0.2 and r = 0.08, a point 0.2 to the side has qx = 0.08, and
    // 0.08 - 0.08 = 0 is the edge. `r` should not exceed either half size.
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

// Convex polygon, counter-clockwise points.
template <size_t N>
float Polygon(float u, float v, const std::array<std::array<float, 2>, N>& p) {
    float d = 1e9f;
    bool inside = true;
    for (size_t i = 0; i < N; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % N];
        // A capsule of radius 0 is the plain distance to the edge, so the smallest over the edges
        // is the distance to the outline, still without a sign.
        d = std::min(d, Capsule(u, v, a[0], a[1], b[0], b[1], 0));
        // Negative when the point lies to the right of the edge from a to b, which for
        // counter-clockwise points means outside. One such edge is enough.
        const float cross = (b[0] - a[0]) * (v - a[1]) - (b[1] - a[1]) * (u - a[0]);
        if (cross < 0) inside = false;
    }
    return inside ? -d : d;
}

void PaintHand(Painter& p) {
    // The minimum of the distances joins the parts into one shape, so the outline runs round the
    // whole hand and not between the fingers.
    const auto hand = [](float u, float v) {
        float d = Box(u, v, 0.5f, 0.33f, 0.2f, 0.2f, 0.08f);                 // palm
        d = std::min(d, Capsule(u, v, 0.42f, 0.45f, 0.42f, 0.88f, 0.075f));  // index finger
        d = std::min(d, Capsule(u, v, 0.56f, 0.42f, 0.57f, 0.6f, 0.07f));    // folded fingers
        d = std::min(d, Capsule(u, v, 0.68f, 0.38f, 0.69f, 0.55f, 0.065f));
        d = std::min(d, Capsule(u, v, 0.34f, 0.3f, 0.22f, 0.46f, 0.065f));  // thumb
        return d;
    };
    p.Outlined(hand, kWhite, 0.035f);
    p.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.13f, 0.18f, 0.045f, 0.02f); },
           {0.33f, 0.62f, 0.95f, 1});  // cuff
}

// The tool icons are drawn light on clear, in two tones, so that an image's colour tints them
// (the tools bar shows them dark on light buttons): the main parts white, details grey.
constexpr Rgba kDetail{0.55f, 0.55f, 0.55f, 1};

void PaintBrush(Painter& p) {
    const float a = 0.785f;  // diagonal, bristles at the bottom left
    // A point on the diagonal, from (0.18, 0.18) at t = 0 to (0.82, 0.82) at t = 1; the parts of
    // the brush are placed along it by t.
    const auto at = [](float t) {
        return std::array<float, 2>{0.18f + 0.64f * t, 0.18f + 0.64f * t};
    };
    const auto h0 = at(0.55f), h1 = at(1.0f);
    p.Fill([&](float u, float v) { return Capsule(u, v, h0[0], h0[1], h1[0], h1[1], 0.065f); },
           kWhite);
    const auto f = at(0.45f);
    p.Fill([&](float u, float v) { return Box(u, v, f[0], f[1], 0.1f, 0.065f, 0.015f, a); },
           kDetail);
    const auto b = at(0.2f);
    p.Fill([&](float u, float v) { return Box(u, v, b[0], b[1], 0.11f, 0.15f, 0.05f, a); }, kWhite);
    for (int k = -1; k <= 1; ++k) {  // bristle lines
        // Added to u and taken from v, the offset moves a line across the diagonal, so the three
        // lines stay parallel to the handle.
        const float o = 0.05f * float(k);
        p.Fill(
            [&](float u, float v) {
                return Capsule(u, v, b[0] - 0.09f + o, b[1] - 0.09f - o, b[0] + 0.02f + o,
                               b[1] + 0.02f - o, 0.008f);
            },
            kDetail);
    }
}

void PaintKnife(Painter& p) {
    p.Fill([](float u, float v) { return Box(u, v, 0.62f, 0.36f, 0.1f, 0.25f, 0.07f, -0.6f); },
           kWhite);
    p.Fill([](float u, float v) { return Capsule(u, v, 0.57f, 0.27f, 0.71f, 0.47f, 0.02f); },
           kDetail);
    // Counter-clockwise, as Polygon needs for its inside test.
    const std::array<std::array<float, 2>, 4> blade{
        {{0.44f, 0.52f}, {0.58f, 0.63f}, {0.3f, 0.93f}, {0.25f, 0.85f}}};
    p.Fill([&](float u, float v) { return Polygon(u, v, blade); }, kWhite);
    p.Fill([](float u, float v) { return Capsule(u, v, 0.47f, 0.6f, 0.31f, 0.86f, 0.012f); },
           kDetail);
}

void PaintSpray(Painter& p) {
    p.Fill([](float u, float v) { return Box(u, v, 0.42f, 0.38f, 0.17f, 0.28f, 0.06f); }, kWhite);
    p.Fill([](float u, float v) { return Box(u, v, 0.42f, 0.4f, 0.17f, 0.07f, 0.0f); }, kDetail);
    p.Fill([](float u, float v) { return Box(u, v, 0.42f, 0.72f, 0.1f, 0.06f, 0.03f); }, kWhite);
    p.Fill([](float u, float v) { return Box(u, v, 0.42f, 0.81f, 0.04f, 0.04f, 0.015f); }, kDetail);
    // Each row is a centre and a radius.
    const float dots[][3] = {{0.62f, 0.86f, 0.03f},
                             {0.72f, 0.9f, 0.025f},
                             {0.7f, 0.79f, 0.028f},
                             {0.82f, 0.84f, 0.022f},
                             {0.8f, 0.95f, 0.018f}};
    for (const auto& d : dots)
        p.Fill([&](float u, float v) { return Circle(u, v, d[0], d[1], d[2]); }, kWhite);
}

void PaintPhone(Painter& p, bool on) {
    const Rgba body{0.3f, 0.34f, 0.44f, 1};
    p.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.17f, 0.3f, 0.06f); }, body);
    p.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.52f, 0.12f, 0.22f, 0.02f); },
           {0.75f, 0.9f, 1, 1});
    for (int side : {-1, 1}) {
        // -1 or 1 mirrors the pair of bars about the middle, u = 0.5.
        const float s = float(side);
        p.Fill(
            [s](float u, float v) {
                return Capsule(u, v, 0.5f + 0.25f * s, 0.4f, 0.5f + 0.25f * s, 0.6f, 0.025f);
            },
            body);
        p.Fill(
            [s](float u, float v) {
                return Capsule(u, v, 0.5f + 0.34f * s, 0.43f, 0.5f + 0.34f * s, 0.57f, 0.025f);
            },
            body);
    }
    if (!on) {
        // The wider white stroke under the red one leaves a light rim that parts it from the
        // phone.
        p.Fill([](float u, float v) { return Capsule(u, v, 0.18f, 0.18f, 0.82f, 0.82f, 0.06f); },
               {1, 1, 1, 1});
        p.Fill([](float u, float v) { return Capsule(u, v, 0.2f, 0.2f, 0.8f, 0.8f, 0.035f); },
               {0.9f, 0.2f, 0.25f, 1});
    }
}

void PaintStar(Painter& p) {
    p.Fill(
        [](float u, float v) {
            const float x = u - 0.5f, y = v - 0.48f;
            const float a = std::atan2(x, y), r = std::hypot(x, y);
            const float k = 0.6283185f;  // a tenth of a turn
            // Folds the angle into one of five equal sectors, as -k to k about the sector's
            // middle. fmod keeps the sign of its argument, so 100 * k, a whole number of sectors,
            // is added first to make it positive without shifting the pattern.
            const float m = std::fmod(a + 100 * k, 2 * k) - k;
            // The edge lies at radius 0.44 in a sector's middle and falls evenly with the angle to
            // 0.2 at its borders. This is a difference along the radius, not a true distance to
            // the slanted edge.
            return r - (0.44f + (0.2f - 0.44f) * (std::fabs(m) / k));
        },
        kWhite);
}

void PaintWrench(Painter& p) {
    const auto wrench = [](float u, float v) {
        float d = Capsule(u, v, 0.3f, 0.3f, 0.62f, 0.62f, 0.07f);
        d = std::min(d, Circle(u, v, 0.7f, 0.7f, 0.16f));
        // The maximum with a negated distance cuts that shape out. The turned box reaches past the
        // circle's rim along the diagonal, so the cut is an open jaw, and the outline follows it.
        d = std::max(d, -Box(u, v, 0.79f, 0.79f, 0.06f, 0.11f, 0.02f, -0.785f));
        return d;
    };
    p.Outlined(wrench, {0.8f, 0.84f, 0.9f, 1});
}

}  // namespace

// Both outputs are written for any name, also when the result is false. A pill reports a radius of
// 0 and is told apart by `pill`.
bool IsShaderShape(const std::string& shape, float& cornerRadiusPx, bool& pill) {
    pill = shape == "pill";
    cornerRadiusPx = shape == "rounded" ? 22.0f : 0.0f;
    return pill || shape == "rounded";
}

bool PaintShape(const std::string& shape, Picture& out) {
    Painter p(128);
    if (shape == "square" || shape.empty()) {
        // One unit inside everywhere, so each pixel gets full cover, with no soft border.
        p.Fill([](float, float) { return -1.0f; }, kWhite);
    } else if (shape == "circle") {
        p.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.48f); }, kWhite);
    } else if (shape == "ring") {
        // The absolute distance to a circle of radius 0.42, less 0.06, is a band from 0.36 to
        // 0.48.
        p.Fill([](float u, float v) { return std::fabs(Circle(u, v, 0.5f, 0.5f, 0.42f)) - 0.06f; },
               kWhite);
    } else if (shape == "soft") {
        // Written without the Painter, since its alpha fades over the whole radius and not over
        // one pixel.
        Picture pic;
        pic.width = pic.height = 64;
        pic.rgba.resize(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = std::hypot((float(x) + 0.5f) / 32 - 1, (float(y) + 0.5f) / 32 - 1);
                // 1 at the centre, 0 from the inscribed circle outwards, so the corners are clear.
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
                unsigned char* px = &pic.rgba[size_t(y * 64 + x) * 4];
                px[0] = px[1] = px[2] = 255;
                // The smoothstep flattens the fade at both ends; halfway out, 0.5 * 0.5 * 2 = 0.5
                // gives alpha 128.
                px[3] = uint8_t(std::lround(a * a * (3 - 2 * a) * 255));
            }
        out = std::move(pic);
        return true;
    } else if (shape == "hand") {
        PaintHand(p);
    } else if (shape == "arrow") {
        const std::array<std::array<float, 2>, 3> head{
            {{0.18f, 0.55f}, {0.82f, 0.55f}, {0.5f, 0.92f}}};
        p.Fill(
            [&](float u, float v) {
                return std::min(Polygon(u, v, head), Box(u, v, 0.5f, 0.32f, 0.12f, 0.26f, 0.03f));
            },
            kWhite);
    } else if (shape == "check") {
        p.Fill(
            [](float u, float v) {
                return std::min(Capsule(u, v, 0.2f, 0.5f, 0.42f, 0.28f, 0.08f),
                                Capsule(u, v, 0.42f, 0.28f, 0.82f, 0.75f, 0.08f));
            },
            kWhite);
    } else if (shape == "star") {
        PaintStar(p);
    } else if (shape == "brush") {
        PaintBrush(p);
    } else if (shape == "knife") {
        PaintKnife(p);
    } else if (shape == "paint") {
        PaintSpray(p);
    } else if (shape == "vibration_on" || shape == "vibration_off") {
        PaintPhone(p, shape == "vibration_on");
    } else if (shape == "wrench") {
        PaintWrench(p);
    } else {
        // Returns before Into, so the caller's picture is unchanged.
        return false;
    }
    p.Into(out);
    return true;
}

// --- surface textures -------------------------------------------------------------------

namespace {
// A repeatable value from 0 to 1 inclusive for a lattice point. The arithmetic is unsigned, so
// overflow wraps in a defined way.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tileable value noise over a `period` lattice.
float Noise(float x, float y, int period, int seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const auto h = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 4, -1 becomes 3. Lattice points one period apart share a value, which makes the
        // noise repeat.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Eased weights have zero slope at the lattice points, so the cells do not show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Adds octaves of halving strength and doubling detail. Needs at least one octave, or `norm` is 0.
float Fbm(float u, float v, int basePeriod, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // The coordinates are scaled by the same period the lattice wraps at, so each octave
        // repeats over 0 to 1 and so does the sum.
        sum += Noise(u * float(period), v * float(period), period, seed + o) * amp;
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Brings the sum back to 0 to 1: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875.
    return sum / norm;
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // Callers may pass weights outside 0 to 1, as the rust does with n * 1.4 - 0.2 to gain
    // contrast.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The edges may be given in falling order but must differ: Smooth(0.3, 0.18, x) is 0 from 0.3 up
// and 1 from 0.18 down.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

bool PaintSurface(const std::string& texture, Picture& out) {
    constexpr int kSize = 256;
    std::function<Rgba(float, float)> shade;
    if (texture == "rust") {
        shade = [](float u, float v) {
            const float n = Fbm(u, v, 4, 5, 11), spots = Fbm(u, v, 8, 3, 23);
            Rgba c = Mix({0.36f, 0.17f, 0.08f, 1}, {0.68f, 0.33f, 0.12f, 1}, n * 1.4f - 0.2f);
            c = Mix(c, {0.86f, 0.5f, 0.2f, 1}, Smooth(0.62f, 0.8f, spots));
            c = Mix(c, {0.2f, 0.1f, 0.06f, 1}, Smooth(0.3f, 0.18f, spots) * 0.8f);
            return c;
        };
    } else if (texture == "metal") {
        shade = [](float u, float v) {
            // Few cells along u against many along v draw the noise out into long streaks.
            const float streak =
                Noise(u * 3, v * 128, 128, 5) * 0.6f + Noise(u * 6, v * 256, 256, 6) * 0.4f;
            const float g = 0.82f + streak * 0.18f;
            return Rgba{g, g, g * 1.01f, 1};
        };
    } else if (texture == "paint") {
        shade = [](float u, float v) {
            const float g = 0.94f + Fbm(u, v, 16, 2, 3) * 0.06f;
            return Rgba{g, g, g, 1};
        };
    } else if (texture == "wood") {
        shade = [](float u, float v) {
            const float warp = Fbm(u, v, 4, 3, 17) * 3.0f;
            // The sine's argument is (24 v + warp) * pi, so there are 12 bands over the height, a
            // whole number that lets them meet at the tile's edge. The warp bends them by up to 3
            // / 24 of the height.
            const float rings = 0.5f + 0.5f * std::sin((v * 24.0f + warp) * 6.2831853f * 0.5f);
            // Four planks across, 64 pixels each; the dark seam takes the one pixel on either side
            // of a border.
            const float plank = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f) > 0.485f ? 0.55f : 1.0f;
            Rgba c = Mix({0.5f, 0.31f, 0.16f, 1}, {0.7f, 0.48f, 0.28f, 1},
                         rings * 0.7f + Fbm(u, v, 32, 2, 9) * 0.3f);
            c.r *= plank;
            c.g *= plank;
            c.b *= plank;
            return c;
        };
    } else if (texture == "rubber") {
        shade = [](float u, float v) {
            const float tread =
                std::fabs(std::fmod(u * 48.0f + v * 8.0f, 1.0f) - 0.5f) < 0.12f ? 0.7f : 1.0f;
            return Rgba{tread, tread, tread, 1};
        };
    } else {
        return false;
    }
    out.width = out.height = kSize;
    out.rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba c = shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
            unsigned char* px = &out.rgba[size_t(y * kSize + x) * 4];
            px[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            px[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            px[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            px[3] = 255;
        }
    return true;
}

}  // namespace pr::art
