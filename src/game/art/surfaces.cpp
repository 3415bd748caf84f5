#include <cmath>

#include "game/art/game_art.h"
#include "platform/services/graphics/art_registry.h"

namespace pr::game {

namespace {

Rgba Rust(float u, float v) {
    const float n = noise::Fbm(u, v, 4, 5, 11), spots = noise::Fbm(u, v, 8, 3, 23);
    Rgba c = Mix({0.36f, 0.17f, 0.08f, 1}, {0.68f, 0.33f, 0.12f, 1}, n * 1.4f - 0.2f);
    c = Mix(c, {0.86f, 0.5f, 0.2f, 1}, SmoothStep(0.62f, 0.8f, spots));
    c = Mix(c, {0.2f, 0.1f, 0.06f, 1}, SmoothStep(0.3f, 0.18f, spots) * 0.8f);
    return c;
}

Rgba Metal(float u, float v) {
    const float streak =
        noise::Value(u * 3, v * 128, 128, 5) * 0.6f + noise::Value(u * 6, v * 256, 256, 6) * 0.4f;
    const float g = 0.82f + streak * 0.18f;
    return Rgba{g, g, g * 1.01f, 1};
}

Rgba Paint(float u, float v) {
    const float g = 0.94f + noise::Fbm(u, v, 16, 2, 3) * 0.06f;
    return Rgba{g, g, g, 1};
}

Rgba Wood(float u, float v) {
    const float warp = noise::Fbm(u, v, 4, 3, 17) * 3.0f;
    const float rings = 0.5f + 0.5f * std::sin((v * 24.0f + warp) * 6.2831853f * 0.5f);
    const float plank = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f) > 0.485f ? 0.55f : 1.0f;
    Rgba c = Mix({0.5f, 0.31f, 0.16f, 1}, {0.7f, 0.48f, 0.28f, 1},
                 rings * 0.7f + noise::Fbm(u, v, 32, 2, 9) * 0.3f);
    c.r *= plank;
    c.g *= plank;
    c.b *= plank;
    return c;
}

Rgba Rubber(float u, float v) {
    const float tread =
        std::fabs(std::fmod(u * 48.0f + v * 8.0f, 1.0f) - 0.5f) < 0.12f ? 0.7f : 1.0f;
    return Rgba{tread, tread, tread, 1};
}

// Every surface is a 256 px square tile.
ArtRegistry::Paint Surface(Rgba (*shade)(float, float)) {
    return [shade](Picture& out) { ShadeInto(256, shade, out); };
}

}  // namespace

void RegisterGameSurfaces(ArtRegistry& art) {
    art.AddSurface("rust", Surface(Rust));
    art.AddSurface("metal", Surface(Metal));
    art.AddSurface("paint", Surface(Paint));
    art.AddSurface("wood", Surface(Wood));
    art.AddSurface("rubber", Surface(Rubber));
}

}  // namespace pr::game
