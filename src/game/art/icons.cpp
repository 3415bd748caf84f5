#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/game_art.h"
#include "platform/services/graphics/art_registry.h"

namespace pr::game {

namespace {

void PaintHand(Painter& p) {
    const auto hand = [](float u, float v) {
        float d = sdf::Box(u, v, 0.5f, 0.33f, 0.2f, 0.2f, 0.08f);                 // palm
        d = std::min(d, sdf::Capsule(u, v, 0.42f, 0.45f, 0.42f, 0.88f, 0.075f));  // index finger
        d = std::min(d, sdf::Capsule(u, v, 0.56f, 0.42f, 0.57f, 0.6f, 0.07f));    // folded fingers
        d = std::min(d, sdf::Capsule(u, v, 0.68f, 0.38f, 0.69f, 0.55f, 0.065f));
        d = std::min(d, sdf::Capsule(u, v, 0.34f, 0.3f, 0.22f, 0.46f, 0.065f));  // thumb
        return d;
    };
    p.Outlined(hand, kPaintWhite, 0.035f);
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.5f, 0.13f, 0.18f, 0.045f, 0.02f); },
           {0.33f, 0.62f, 0.95f, 1});  // cuff
}

// The tool icons are drawn light on clear, in two tones, so that an image's colour tints them
// (the tools bar shows them dark on light buttons): the main parts white, details grey.
constexpr Rgba kDetail{0.55f, 0.55f, 0.55f, 1};

void PaintBrush(Painter& p) {
    const float a = 0.785f;  // diagonal, bristles at the bottom left
    const auto at = [](float t) {
        return std::array<float, 2>{0.18f + 0.64f * t, 0.18f + 0.64f * t};
    };
    const auto h0 = at(0.55f), h1 = at(1.0f);
    p.Fill([&](float u, float v) { return sdf::Capsule(u, v, h0[0], h0[1], h1[0], h1[1], 0.065f); },
           kPaintWhite);
    const auto f = at(0.45f);
    p.Fill([&](float u, float v) { return sdf::Box(u, v, f[0], f[1], 0.1f, 0.065f, 0.015f, a); },
           kDetail);
    const auto b = at(0.2f);
    p.Fill([&](float u, float v) { return sdf::Box(u, v, b[0], b[1], 0.11f, 0.15f, 0.05f, a); },
           kPaintWhite);
    for (int k = -1; k <= 1; ++k) {  // bristle lines
        const float o = 0.05f * float(k);
        p.Fill(
            [&](float u, float v) {
                return sdf::Capsule(u, v, b[0] - 0.09f + o, b[1] - 0.09f - o, b[0] + 0.02f + o,
                                    b[1] + 0.02f - o, 0.008f);
            },
            kDetail);
    }
}

void PaintKnife(Painter& p) {
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.62f, 0.36f, 0.1f, 0.25f, 0.07f, -0.6f); },
           kPaintWhite);
    p.Fill([](float u, float v) { return sdf::Capsule(u, v, 0.57f, 0.27f, 0.71f, 0.47f, 0.02f); },
           kDetail);
    const std::array<std::array<float, 2>, 4> blade{
        {{0.44f, 0.52f}, {0.58f, 0.63f}, {0.3f, 0.93f}, {0.25f, 0.85f}}};
    p.Fill([&](float u, float v) { return sdf::Polygon(u, v, blade); }, kPaintWhite);
    p.Fill([](float u, float v) { return sdf::Capsule(u, v, 0.47f, 0.6f, 0.31f, 0.86f, 0.012f); },
           kDetail);
}

void PaintSpray(Painter& p) {
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.42f, 0.38f, 0.17f, 0.28f, 0.06f); },
           kPaintWhite);
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.42f, 0.4f, 0.17f, 0.07f, 0.0f); },
           kDetail);
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.42f, 0.72f, 0.1f, 0.06f, 0.03f); },
           kPaintWhite);
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.42f, 0.81f, 0.04f, 0.04f, 0.015f); },
           kDetail);
    const float dots[][3] = {{0.62f, 0.86f, 0.03f},
                             {0.72f, 0.9f, 0.025f},
                             {0.7f, 0.79f, 0.028f},
                             {0.82f, 0.84f, 0.022f},
                             {0.8f, 0.95f, 0.018f}};
    for (const auto& d : dots)
        p.Fill([&](float u, float v) { return sdf::Circle(u, v, d[0], d[1], d[2]); }, kPaintWhite);
}

void PaintPhone(Painter& p, bool on) {
    const Rgba body{0.3f, 0.34f, 0.44f, 1};
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.5f, 0.5f, 0.17f, 0.3f, 0.06f); }, body);
    p.Fill([](float u, float v) { return sdf::Box(u, v, 0.5f, 0.52f, 0.12f, 0.22f, 0.02f); },
           {0.75f, 0.9f, 1, 1});
    for (int side : {-1, 1}) {
        const float s = float(side);
        p.Fill(
            [s](float u, float v) {
                return sdf::Capsule(u, v, 0.5f + 0.25f * s, 0.4f, 0.5f + 0.25f * s, 0.6f, 0.025f);
            },
            body);
        p.Fill(
            [s](float u, float v) {
                return sdf::Capsule(u, v, 0.5f + 0.34f * s, 0.43f, 0.5f + 0.34f * s, 0.57f, 0.025f);
            },
            body);
    }
    if (!on) {
        p.Fill(
            [](float u, float v) { return sdf::Capsule(u, v, 0.18f, 0.18f, 0.82f, 0.82f, 0.06f); },
            {1, 1, 1, 1});
        p.Fill([](float u, float v) { return sdf::Capsule(u, v, 0.2f, 0.2f, 0.8f, 0.8f, 0.035f); },
               {0.9f, 0.2f, 0.25f, 1});
    }
}

// A speaker in the phone's colours: sound waves when on, the same red stroke when off.
void PaintSpeaker(Painter& p, bool on) {
    const Rgba body{0.3f, 0.34f, 0.44f, 1};
    const std::array<std::array<float, 2>, 4> cone{
        {{0.3f, 0.42f}, {0.48f, 0.28f}, {0.48f, 0.72f}, {0.3f, 0.58f}}};
    p.Fill(
        [&](float u, float v) {
            return std::min(sdf::Box(u, v, 0.26f, 0.5f, 0.08f, 0.09f, 0.02f),
                            sdf::Polygon(u, v, cone));
        },
        body);
    if (on) {
        for (const float r : {0.14f, 0.26f})
            p.Fill(
                [r](float u, float v) {
                    const float ring = std::fabs(std::hypot(u - 0.48f, v - 0.5f) - r) - 0.03f;
                    // Only the part to the right of the cone, within 50 degrees of level.
                    const float side = 0.64f * std::fabs(v - 0.5f) - (u - 0.48f);
                    return std::max(ring, side);
                },
                body);
        return;
    }
    p.Fill([](float u, float v) { return sdf::Capsule(u, v, 0.18f, 0.18f, 0.82f, 0.82f, 0.06f); },
           {1, 1, 1, 1});
    p.Fill([](float u, float v) { return sdf::Capsule(u, v, 0.2f, 0.2f, 0.8f, 0.8f, 0.035f); },
           {0.9f, 0.2f, 0.25f, 1});
}

void PaintStar(Painter& p) {
    p.Fill(
        [](float u, float v) {
            const float x = u - 0.5f, y = v - 0.48f;
            const float a = std::atan2(x, y), r = std::hypot(x, y);
            const float k = 0.6283185f;  // a tenth of a turn
            const float m = std::fmod(a + 100 * k, 2 * k) - k;
            return r - (0.44f + (0.2f - 0.44f) * (std::fabs(m) / k));
        },
        kPaintWhite);
}

void PaintWrench(Painter& p) {
    const auto wrench = [](float u, float v) {
        float d = sdf::Capsule(u, v, 0.3f, 0.3f, 0.62f, 0.62f, 0.07f);
        d = std::min(d, sdf::Circle(u, v, 0.7f, 0.7f, 0.16f));
        d = std::max(d, -sdf::Box(u, v, 0.79f, 0.79f, 0.06f, 0.11f, 0.02f, -0.785f));
        return d;
    };
    p.Outlined(wrench, {0.8f, 0.84f, 0.9f, 1});
}

void PaintArrow(Painter& p) {
    const std::array<std::array<float, 2>, 3> head{{{0.18f, 0.55f}, {0.82f, 0.55f}, {0.5f, 0.92f}}};
    p.Fill(
        [&](float u, float v) {
            return std::min(sdf::Polygon(u, v, head),
                            sdf::Box(u, v, 0.5f, 0.32f, 0.12f, 0.26f, 0.03f));
        },
        kPaintWhite);
}

void PaintCheck(Painter& p) {
    p.Fill(
        [](float u, float v) {
            return std::min(sdf::Capsule(u, v, 0.2f, 0.5f, 0.42f, 0.28f, 0.08f),
                            sdf::Capsule(u, v, 0.42f, 0.28f, 0.82f, 0.75f, 0.08f));
        },
        kPaintWhite);
}

// Every icon is a 128 px square picture.
ArtRegistry::Paint Icon(void (*paint)(Painter&)) {
    return [paint](Picture& out) {
        Painter p(128);
        paint(p);
        p.Into(out);
    };
}

}  // namespace

void RegisterGameIcons(ArtRegistry& art) {
    art.AddShape("hand", Icon(PaintHand));
    art.AddShape("arrow", Icon(PaintArrow));
    art.AddShape("check", Icon(PaintCheck));
    art.AddShape("star", Icon(PaintStar));
    art.AddShape("brush", Icon(PaintBrush));
    art.AddShape("knife", Icon(PaintKnife));
    art.AddShape("paint", Icon(PaintSpray));
    art.AddShape("vibration_on", Icon([](Painter& p) { PaintPhone(p, true); }));
    art.AddShape("vibration_off", Icon([](Painter& p) { PaintPhone(p, false); }));
    art.AddShape("sound_on", Icon([](Painter& p) { PaintSpeaker(p, true); }));
    art.AddShape("sound_off", Icon([](Painter& p) { PaintSpeaker(p, false); }));
    art.AddShape("wrench", Icon(PaintWrench));
}

}  // namespace pr::game
