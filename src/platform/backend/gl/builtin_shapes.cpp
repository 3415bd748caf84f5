#include "platform/backend/gl/builtin_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pr::art {

namespace {
// A blurred dot with a smooth fall-off to its rim. The 2D shader works out the same fall-off
// per pixel for particles (SOFT_DOT); a test draws both and compares them.
void PaintSoft(Picture& out) {
    out.width = out.height = 64;
    out.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot((float(x) + 0.5f) / 32 - 1, (float(y) + 0.5f) / 32 - 1);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            unsigned char* px = &out.rgba[size_t(y * 64 + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(a * a * (3 - 2 * a) * 255));
        }
}
}  // namespace

bool PaintBuiltInShape(const std::string& shape, Picture& out) {
    if (shape == "soft") {
        PaintSoft(out);
        return true;
    }
    Painter p(128);
    if (shape == "square" || shape.empty()) {
        p.Fill([](float, float) { return -1.0f; }, kPaintWhite);
    } else if (shape == "circle") {
        p.Fill([](float u, float v) { return sdf::Circle(u, v, 0.5f, 0.5f, 0.48f); }, kPaintWhite);
    } else if (shape == "ring") {
        p.Fill([](float u,
                  float v) { return std::fabs(sdf::Circle(u, v, 0.5f, 0.5f, 0.42f)) - 0.06f; },
               kPaintWhite);
    } else {
        return false;
    }
    p.Into(out);
    return true;
}

}  // namespace pr::art
