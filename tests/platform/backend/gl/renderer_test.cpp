// The window backend, offscreen: what reaches the pixels (lights, gradients, fills, disabled
// buttons, text).

#include <gtest/gtest.h>

#if PR_HAS_SDL_GL

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/offscreen_window.h"
#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl_gl_backend.h"
#include "platform/components/colliders.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/log.h"
#include "platform/render/text_layout.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

struct Pixel {
    int r, g, b;
    int lum() const { return (r * 30 + g * 59 + b * 11) / 100; }
    int sat() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// A small offscreen window with a camera looking at the origin from -z.
class Scene : public pr::testing::OffscreenWindow {
  public:
    Scene() : OffscreenWindow("sdl_gl_render") {}

    Pixel At(int x, int y) {
        if (pixels.empty()) Frame();
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Frame() {
        world->Step(1.0f / 60);
        Draw();
        EXPECT_TRUE(Read(pixels, w, h));
    }
    MeshRenderer& Box(Colour c) {
        GameObject& o = world->CreateObject("Box");
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder::Box({2, 2, 2});
        r.material().SetColor(c);
        return r;
    }
    GameObject& CanvasObject() {
        GameObject& o = world->CreateObject("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }
    // An element of the canvas of `size` centred at `at` (canvas units, origin at the centre).
    GameObject& Element(GameObject& canvas, Vector2 size, Vector2 at = {}) {
        GameObject& o = world->CreateObject("Element", &canvas);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<UIRect>().sizeDelta = size;
        return o;
    }

    Light& AddLight(Light::Type type, Vector3 where, float range = 10) {
        GameObject& l = world->CreateObject("Light");
        auto& light = l.AddComponent<Light>();
        light.type = type;
        light.range = range;
        if (type == Light::Type::Point)
            l.transform().SetPosition(where);
        else
            l.transform().SetEulerAngles(where);
        return light;
    }

    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
};

}  // namespace

TEST(SdlGlRender, ScreenPointsFitTheReferenceIntoTheWindow) {
    // A window of half the reference size: the game still sees 540x960 points.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    World world(pr::testing::QuietWorldSettings("sdl_gl_render"));
    world.MakeCurrent();
    SdlGlBackend backend;
    BackendOptions o;
    o.width = 270;
    o.height = 600;  // taller than 9:16: the width decides
    ASSERT_TRUE(backend.Init(o, pr::testing::PortsOf(world)));
    EXPECT_FLOAT_EQ(backend.pixelScale(), 0.5f);
    EXPECT_EQ(world.input().screenWidth(), 540);
    EXPECT_EQ(world.input().screenHeight(), 1200);
    backend.Shutdown();
}

TEST(SdlGlRender, RunsWithoutADisplayAndSizesTheScreen) {
    Scene s;
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.backend.offscreen());
    EXPECT_EQ(s.world->input().screenWidth(), 540);
    EXPECT_EQ(s.world->input().screenHeight(), 960);
    s.Frame();
    EXPECT_EQ(s.w, 540);
    EXPECT_EQ(s.h, 960);
}

TEST(SdlGlRender, LightsBrightenWhatTheyReach) {
    // The box's face towards the camera (-z), lit by each case's light.
    enum class Kind { None, Directional, Point };
    struct Case {
        const char* name;
        Kind kind;
        Vector3 where;  // light position (point) or euler angles (directional)
        float range;
        int minLum, maxLum;
    };
    const Case cases[] = {
        {"no light: ambient only", Kind::None, {}, 0, 10, 110},
        {"directional light along +z", Kind::Directional, {0, 0, 0}, 0, 150, 255},
        {"directional light from behind", Kind::Directional, {0, 180, 0}, 0, 10, 110},
        {"point light in range", Kind::Point, {0, 0, -3}, 6, 120, 255},
        {"point light out of range", Kind::Point, {0, 0, -30}, 6, 10, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.ok);
        s.Box({0.8f, 0.8f, 0.8f, 1});
        if (c.kind != Kind::None)
            s.AddLight(c.kind == Kind::Point ? Light::Type::Point : Light::Type::Directional,
                       c.where, c.range);
        const Pixel p = s.At(270, 480);
        EXPECT_GE(p.lum(), c.minLum);
        EXPECT_LE(p.lum(), c.maxLum);
    }
}

TEST(SdlGlRender, ClosedMeshesShowTheirNearSideHoweverTheyAreMirrored) {
    // A point light just before the box lights its near face (at z = -1) much more than its far
    // one (z = +1): the far face showing instead would mean the wrong side was culled. An open
    // quad shows from either side.
    struct Case {
        const char* name;
        bool quad;
        Vector3 scale;
    };
    const Case cases[] = {
        {"box", false, {1, 1, 1}},
        {"box mirrored in x", false, {-1, 1, 1}},
        {"box mirrored in x and y", false, {-1, -1, 1}},
        {"box mirrored in z", false, {1, 1, -1}},
        {"quad from the front", true, {1, 1, 1}},
        {"quad from behind", true, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.ok);
        MeshRenderer& r = s.Box({0.8f, 0.8f, 0.8f, 1});
        if (c.quad) {
            r.mesh = MeshBuilder::Quad({2, 2});
            r.transform().SetPosition({0, 0, -1});
        }
        r.transform().SetLocalScale(c.scale);
        s.AddLight(Light::Type::Point, {0, 0, -3}, 6);
        EXPECT_GE(s.At(270, 480).lum(), 120);
    }
}

TEST(SdlGlRender, GradientShadersBlendTheirColourArrays) {
    struct Case {
        const char* shader;
        Pixel left, right, centre, corner;  // expected colours; -1 means "don't check"
    };
    const Case cases[] = {
        {"Vessu/Sprites/LinearAlphaGradient", {255, 0, 0}, {0, 0, 255}, {-1, -1, -1}, {-1, -1, -1}},
        {"Vessu/Sprites/LinearGradient", {255, 0, 0}, {0, 0, 255}, {-1, -1, -1}, {-1, -1, -1}},
        {"Vessu/Sprites/RadialAlphaGradient", {-1, -1, -1}, {-1, -1, -1}, {255, 0, 0}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        Scene s;
        ASSERT_TRUE(s.ok);
        GameObject& canvas = s.CanvasObject();
        auto& image = s.Element(canvas, {100, 100}).AddComponent<Image>();
        image.material = std::make_shared<Material>(c.shader);
        image.material->SetColorArray("_Colors", {{1, 0, 0, 1}, {0, 0, 1, 1}});
        image.material->SetFloatArray("_ColorAnchors", {0, 1});
        image.material->SetFloatArray("_Alphas", {1, 1, 1, 1, 1});
        image.material->SetFloatArray("_AlphaAnchors", {0, 0.3f, 0.5f, 0.7f, 1});
        image.material->SetInt("_ColorCount", 2);
        image.material->SetInt("_AlphaCount", 5);
        const auto expectNear = [&](Pixel want, int x, int y) {
            if (want.r < 0) return;
            const Pixel got = s.At(x, y);
            EXPECT_NEAR(got.r, want.r, 40) << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 40) << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 40) << x << "," << y;
        };
        expectNear(c.left, 222, 480);
        expectNear(c.right, 317, 480);
        expectNear(c.centre, 270, 480);
        expectNear(c.corner, 270 + 48, 480);  // the edge of the circle inscribed in the image
    }
}

// Red keys everywhere but the last, which is blue: the right end shows blue only when the shader
// holds every stop the material declares, however many that is.
TEST(SdlGlRender, LongGradientsDrawTheirLastKeyAtTheRightEnd) {
    for (int keys : {10, pr::Shaders::kGradientCapacity}) {
        SCOPED_TRACE(keys);
        Scene s;
        ASSERT_TRUE(s.ok);
        GameObject& canvas = s.CanvasObject();
        auto& image = s.Element(canvas, {100, 100}).AddComponent<Image>();
        image.material = std::make_shared<Material>("Vessu/Sprites/LinearGradient");
        std::vector<Colour> colours(size_t(keys), Colour{1, 0, 0, 1});
        colours.back() = {0, 0, 1, 1};
        std::vector<float> anchors;
        for (int i = 0; i < keys; ++i) anchors.push_back(float(i) / float(keys - 1));
        image.material->SetColorArray("_Colors", colours);
        image.material->SetFloatArray("_ColorAnchors", anchors);
        image.material->SetInt("_ColorCount", keys);
        const Pixel right = s.At(319, 480);
        EXPECT_GT(right.b, 150);
        EXPECT_LT(right.r, 120);
    }
}

TEST(SdlGlRender, ADegenerateGradientDrawsItsFirstColour) {
    // A single colour key gets the anchor 0 / 0 from the gradient tween (not a number), and a
    // count may say more than the arrays hold: both draw the one colour there is.
    struct Case {
        const char* name;
        float anchor;
        int count;
    };
    const Case cases[] = {{"anchor not a number", std::nanf(""), 1},
                          {"count beyond the arrays", 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.ok);
        GameObject& canvas = s.CanvasObject();
        auto& image = s.Element(canvas, {100, 100}).AddComponent<Image>();
        image.material = std::make_shared<Material>("Vessu/Sprites/LinearGradient");
        image.material->SetColorArray("_Colors", {{0, 1, 0, 1}});
        image.material->SetFloatArray("_ColorAnchors", {c.anchor});
        image.material->SetInt("_ColorCount", c.count);
        for (int x : {225, 270, 315}) {
            const Pixel p = s.At(x, 480);
            EXPECT_GT(p.g, 200) << x;
            EXPECT_LT(p.r + p.b, 60) << x;
        }
    }
}

TEST(SdlGlRender, HorizontalFillDrawsOnlyItsShare) {
    Scene s;
    ASSERT_TRUE(s.ok);
    GameObject& canvas = s.CanvasObject();
    auto& image = s.Element(canvas, {100, 40}).AddComponent<Image>();
    image.filled = true;
    image.fillAmount = 0.5f;
    EXPECT_GT(s.At(230, 480).lum(), 200);
    EXPECT_LT(s.At(310, 480).lum(), 20);
}

// Images wholly off the screen are skipped; one that only reaches over an edge is drawn.
TEST(SdlGlRender, AnImageOverAnEdgeOfTheScreenIsDrawnOnItsPart) {
    struct Case {
        Vector2 at;  // canvas units from the centre of the 540x960 screen
        int x, y;    // a pixel just inside that edge
    };
    for (const Case& c : {Case{{-300, 0}, 5, 480}, Case{{300, 0}, 534, 480},
                          Case{{0, 500}, 270, 954}, Case{{0, -500}, 270, 5}}) {
        Scene s;
        ASSERT_TRUE(s.ok);
        s.Element(s.CanvasObject(), {100, 100}, c.at).AddComponent<Image>();
        EXPECT_GT(s.At(c.x, c.y).lum(), 200) << c.at.x << "," << c.at.y;
    }
}

TEST(SdlGlRender, ANonInteractableButtonLooksDisabled) {
    Scene s;
    ASSERT_TRUE(s.ok);
    GameObject& canvas = s.CanvasObject();
    GameObject& on = s.Element(canvas, {50, 50}, {-30, 0});
    on.AddComponent<Image>().color = {0.2f, 0.6f, 1, 1};
    on.AddComponent<Button>();
    GameObject& off = s.Element(canvas, {50, 50}, {30, 0});
    off.AddComponent<Image>().color = {0.2f, 0.6f, 1, 1};
    off.AddComponent<Button>().interactable = false;
    const Pixel enabled = s.At(240, 480), disabled = s.At(300, 480);
    EXPECT_GT(enabled.sat(), 150);
    EXPECT_LT(disabled.sat(), enabled.sat() / 2);
}

TEST(SdlGlRender, TextIsDrawnInItsColour) {
    Scene s;
    ASSERT_TRUE(s.ok);
    GameObject& canvas = s.CanvasObject();
    auto& text = s.Element(canvas, {110, 60}).AddComponent<Text>();
    text.text = "START";
    text.fontSize = 30;
    text.color = {1, 0.8f, 0, 1};
    s.Frame();
    int lit = 0;
    for (int y = 450; y < 510; ++y)
        for (int x = 215; x < 325; ++x)
            if (s.At(x, y).r > 200 && s.At(x, y).b < 80) ++lit;
    EXPECT_GT(lit, 200);
    EXPECT_LT(lit, 110 * 60 / 2);
}

// A word wider than its box is broken into lines within it; a text past the caps is drawn not
// at all, and said so once.
TEST(SdlGlRender, LongTextsAreBrokenIntoLinesOrRefusedOnce) {
    Scene s;
    ASSERT_TRUE(s.ok);
    LogCapture logs(s.world->log());
    GameObject& canvas = s.CanvasObject();
    auto& text = s.Element(canvas, {100, 100}).AddComponent<Text>();
    text.text = std::string(40, 'W');
    text.fontSize = 20;
    text.color = {1, 0.8f, 0, 1};
    s.Frame();
    const auto lit = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (s.At(x, y).r > 200 && s.At(x, y).b < 80) ++n;
        return n;
    };
    EXPECT_GT(lit(220, 320, 430, 450), 50);  // the first line and the last: one under the other
    EXPECT_GT(lit(220, 320, 510, 530), 50);
    EXPECT_EQ(lit(0, 215, 0, s.h) + lit(325, s.w, 0, s.h), 0);  // nothing beyond the box
    for (const std::string& refused :
         {std::string(kMaxUiTextBytes + 1, 'a'), std::string(6000, 'W')}) {
        SCOPED_TRACE(refused.size());
        logs.Clear();
        text.text = refused;
        for (int i = 0; i < 3; ++i) s.Frame();
        EXPECT_EQ(lit(0, s.w, 0, s.h), 0);
        EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(logs.Contains("not drawn", LogLevel::Error));
    }
}

// Each line of a wrapped text sits as the text's alignment says: a short last line is centred
// under a centred text's first line, and starts or ends with it in a left or right one.
TEST(SdlGlRender, TheLinesOfAWrappedTextFollowItsAlignment) {
    struct Case {
        Text::Align align;
        float shift;  // where the short line's middle lies from the long one's, in pixels
    };
    for (const Case c : {Case{Text::Align::Centre, 0}, Case{Text::Align::Left, -60},
                         Case{Text::Align::Right, 60}}) {
        SCOPED_TRACE(int(c.align));
        Scene s;
        ASSERT_TRUE(s.ok);
        auto& text = s.Element(s.CanvasObject(), {200, 100}).AddComponent<Text>();
        text.text = "WWWWWWWW WW";
        text.fontSize = 20;
        text.color = {1, 0.8f, 0, 1};
        text.alignment = c.align;
        s.Frame();
        // The middle of the lit pixels of each line (rows above and below the box's middle).
        const auto middle = [&](int y0, int y1) {
            double sum = 0;
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 170; x < 370; ++x)
                    if (s.At(x, y).r > 200 && s.At(x, y).b < 80) {
                        sum += x;
                        ++n;
                    }
            return n ? float(sum / n) : -1000.0f;
        };
        const float first = middle(480, 530), last = middle(430, 480);  // rows run upwards
        ASSERT_GT(first, 0);
        ASSERT_GT(last, 0);
        if (c.shift == 0)
            EXPECT_NEAR(last, first, 3);
        else
            EXPECT_GT((last - first) * c.shift, 40 * 40) << first << " " << last;
    }
}

TEST(SdlGlRender, ParticlesBurstWhenTheSystemIsActivated) {
    Scene s;
    ASSERT_TRUE(s.ok);
    // A dark closed box behind them: the opaque pass before the particles culls its back faces.
    MeshRenderer& back = s.Box({0.02f, 0.02f, 0.02f, 1});
    back.transform().SetPosition({0, 0, 4});
    GameObject& fx = s.world->CreateObject("Poof");
    fx.SetActive(false);
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.startColor = {1, 1, 1, 1};
    ps.size = 0.4f;
    ps.speed = 0.5f;
    ps.gravity = 0;
    s.Frame();
    const auto litCount = [&] {
        int n = 0;
        for (int y = 0; y < s.h; y += 2)
            for (int x = 0; x < s.w; x += 2) n += s.At(x, y).lum() > 60;
        return n;
    };
    EXPECT_EQ(litCount(), 0);
    fx.SetActive(true);
    s.Frame();
    EXPECT_GT(litCount(), 20);
}

// The particles' dot is worked out by the 2D shader and the "soft" sprite is painted on the CPU:
// drawn at the same place and size, the two fall off alike from the centre to the rim.
TEST(SdlGlRender, TheParticlesDotFallsOffAsTheSoftSprite) {
    std::vector<unsigned char> dot;
    float half = 0;  // of the particle's square, in world units
    {
        Scene s;
        ASSERT_TRUE(s.ok);
        auto& ps = s.world->CreateObject("Dust").AddComponent<ParticleSystem>();
        ps.burstCount = 1;
        ps.speed = 0;
        ps.gravity = 0;
        ps.lifetime = 1e4f;  // it neither grows nor fades in the frames drawn
        ps.size = 0.4f;
        ps.startColor = ps.endColor = Colour::White();
        s.Frame();
        ASSERT_EQ(s.world->particles().particles().size(), 1u);
        half = s.world->particles().particles()[0].size;
        dot = s.pixels;
    }
    Scene s;
    ASSERT_TRUE(s.ok);
    auto& glow = s.world->CreateObject("Glow").AddComponent<SpriteRenderer>();
    glow.sprite = std::make_shared<Sprite>();
    glow.sprite->shape = "soft";
    glow.sprite->pixelsPerUnit = glow.sprite->size.x / (2 * half);
    s.Frame();
    ASSERT_EQ(s.pixels.size(), dot.size());
    int worst = 0, fading = 0;
    for (size_t i = 0; i < dot.size(); i += 4) {
        worst = std::max(worst, std::abs(int(dot[i]) - int(s.pixels[i])));
        fading += dot[i] > 10 && dot[i] < 245;
    }
    EXPECT_LE(worst, 3);
    EXPECT_GT(s.At(270, 480).r, 245) << "the centre is white";
    EXPECT_GT(fading, 2000) << "the dot falls off over many pixels";
}

// The shadow map keeps what stands still and redraws only what moves: a box that moved in
// front of a wall leaves the frame exactly as if it had stood at its last place from the start
// (its shadow there and nowhere else), and so it does after it stood still long enough to count
// as still again and another caster moved.
TEST(SdlGlRender, AMovedCastersShadowLeavesNothingBehind) {
    const auto render = [](bool moves, bool shadows, std::vector<unsigned char>& atRest) {
        Scene s;
        EXPECT_TRUE(s.ok);
        s.backend.renderer()->SetShadows(shadows);
        MeshRenderer& wall = s.Box({0.5f, 0.5f, 0.5f, 1});
        wall.castShadows = false;
        wall.transform().SetLocalScale({10, 10, 0.1f});
        wall.transform().SetPosition({0, 0, 1.5f});
        // Two still casters whose bounds hold every place of the moving one, so that the
        // light's view is the same in every frame of both runs.
        std::vector<MeshRenderer*> posts;
        for (const Vector3 at : {Vector3{-1.1f, -1.8f, 0}, Vector3{1.1f, 1.8f, 0}}) {
            MeshRenderer& post = s.Box({0.4f, 0.6f, 0.9f, 1});
            posts.push_back(&post);
            post.transform().SetLocalScale({0.15f, 0.15f, 0.15f});
            post.transform().SetPosition(at);
        }
        MeshRenderer& mover = s.Box({0.9f, 0.4f, 0.3f, 1});
        mover.transform().SetLocalScale({0.25f, 0.25f, 0.25f});
        mover.transform().SetPosition({moves ? -0.5f : 0.5f, 0, 0});
        s.AddLight(Light::Type::Directional, {20, 25, 0});
        s.Frame();
        for (int i = 1; moves && i <= 8; ++i) {
            mover.transform().SetPosition({-0.5f + 0.125f * float(i), 0, 0});
            s.Frame();
        }
        atRest = s.pixels;
        for (int i = 0; i < 40; ++i) s.Frame();
        posts[0]->transform().SetPosition({-1.1f, -1.7f, 0});
        s.Frame();
        return s.pixels;
    };
    std::vector<unsigned char> movedJustNow, placedJustNow, unshadowedJustNow;
    const auto moved = render(true, true, movedJustNow);
    const auto placed = render(false, true, placedJustNow);
    const auto unshadowed = render(false, false, unshadowedJustNow);
    ASSERT_FALSE(placed.empty());
    EXPECT_TRUE(movedJustNow == placedJustNow) << "right after the last move";
    EXPECT_TRUE(moved == placed) << "once the box stood still and another caster moved";
    EXPECT_FALSE(placed == unshadowed) << "the casters' shadows are not in the frame";
}

// A caster that joins the casters standing still casts at once, one that goes takes its shadow
// with it, and one that the camera turns away from still casts into the view: each frame after
// the change equals a run that had the end state from the start.
TEST(SdlGlRender, ShadowsFollowCastersThatComeGoOrLeaveTheView) {
    struct Case {
        const char* name;
        bool activeFirst;   // the caster's state before the change
        float cameraFirst;  // the camera's x before the change
        bool activeLast;
        float cameraLast;
    };
    const Case cases[] = {
        {"switched on", false, 0, true, 0},
        {"switched off", true, 0, false, 0},
        {"left the view", true, 0, true, 0.8f},
    };
    // The caster's shadow falls on the wall; the posts hold every place of it in their bounds
    // and stay in view, so that the light's view is the same in every run.
    const auto render = [](bool active, float cameraX, bool activeThen, float cameraXThen) {
        Scene s;
        EXPECT_TRUE(s.ok);
        MeshRenderer& wall = s.Box({0.5f, 0.5f, 0.5f, 1});
        wall.castShadows = false;
        wall.transform().SetLocalScale({10, 10, 0.1f});
        wall.transform().SetPosition({0, 0, 1.5f});
        for (const Vector3 at :
             {Vector3{-1.05f, -1.8f, 1.2f}, Vector3{1.2f, 1.8f, 1.2f}, Vector3{0.4f, 0, -1.2f}}) {
            MeshRenderer& post = s.Box({0.4f, 0.6f, 0.9f, 1});
            post.transform().SetLocalScale({0.15f, 0.15f, 0.15f});
            post.transform().SetPosition(at);
        }
        MeshRenderer& caster = s.Box({0.9f, 0.4f, 0.3f, 1});
        caster.transform().SetLocalScale({0.125f, 0.125f, 0.125f});
        caster.transform().SetPosition({-0.9f, 0.5f, -1});
        s.AddLight(Light::Type::Directional, {20, 25, 0});
        Transform& camera = Camera::main()->transform();
        const auto set = [&](bool on, float x) {
            caster.gameObject().SetActive(on);
            camera.SetPosition({x, 0, -5});
        };
        set(active, cameraX);
        for (int i = 0; i < 3; ++i) s.Frame();
        set(activeThen, cameraXThen);
        s.Frame();
        return s.pixels;
    };
    for (const Case& c : cases) {
        const auto changed = render(c.activeFirst, c.cameraFirst, c.activeLast, c.cameraLast);
        const auto fromStart = render(c.activeLast, c.cameraLast, c.activeLast, c.cameraLast);
        const auto never = render(false, c.cameraLast, false, c.cameraLast);
        ASSERT_FALSE(fromStart.empty()) << c.name;
        EXPECT_TRUE(changed == fromStart) << c.name;
        if (c.activeLast) {
            EXPECT_FALSE(fromStart == never) << c.name << ": no shadow in view";
        }
    }
}

// Meshes that no caster can darken skip the shadow map's lookup: the frame must be the one in
// which every mesh looks it up, wherever the caster's shadow falls across a wall of small
// tiles (some beside it, some on its edge, some nearer the light than the caster).
TEST(SdlGlRender, TheShadowIsLookedUpWhereverACasterCanDarken) {
    const auto render = [](Vector3 casterAt, bool culling, bool shadows) {
        Scene s;
        EXPECT_TRUE(s.ok);
        s.backend.renderer()->SetShadowCulling(culling);
        s.backend.renderer()->SetShadows(shadows);
        for (int y = -3; y <= 3; ++y)
            for (int x = -2; x <= 2; ++x) {
                MeshRenderer& tile = s.Box({0.5f, 0.5f, 0.5f, 1});
                tile.castShadows = false;
                tile.transform().SetLocalScale({0.3f, 0.3f, 0.05f});
                tile.transform().SetPosition({0.62f * float(x), 0.62f * float(y), 1.5f});
            }
        for (const Vector3 at : {Vector3{-0.9f, 0.4f, 0.6f}, Vector3{0.5f, -0.7f, 0.2f}}) {
            MeshRenderer& near = s.Box({0.3f, 0.7f, 0.4f, 1});
            near.castShadows = false;
            near.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
            near.transform().SetPosition(at);
        }
        MeshRenderer& caster = s.Box({0.9f, 0.4f, 0.3f, 1});
        caster.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        caster.transform().SetPosition(casterAt);
        s.AddLight(Light::Type::Directional, {20, 25, 0});
        s.Frame();
        return s.pixels;
    };
    for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{-0.35f, 0.62f, 0.7f},
                             Vector3{0.6f, -0.3f, -0.4f}, Vector3{-0.6f, -1.1f, 0.3f}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                     std::to_string(at.z));
        const auto culled = render(at, true, true);
        ASSERT_FALSE(culled.empty());
        // Without the lookup the main light's diffuse share is summed at the vertices, with it
        // at each pixel: the two round apart by a level at most.
        const auto all = render(at, false, true);
        ASSERT_EQ(culled.size(), all.size());
        int most = 0;
        for (size_t i = 0; i < all.size(); ++i)
            most = std::max(most, std::abs(int(all[i]) - int(culled[i])));
        EXPECT_LE(most, 1);
        EXPECT_FALSE(culled == render(at, true, false)) << "no shadow in the frame";
    }
}

// A scene's meshes get their shaders before its first frame: an object switched on, a point
// light the camera turns to, or the last caster leaving the view (no shadow map then) needs no
// shader built in the middle of the level.
TEST(SdlGlRender, AScenesShadersAreBuiltBeforeItsFirstFrame) {
    enum class Change { SwitchOn, LightInView, CasterOutOfView };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"a satin object switched on", Change::SwitchOn},
        {"a point light comes into view", Change::LightInView},
        {"no caster in view any more", Change::CasterOutOfView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.ok);
        MeshRenderer& wall = s.Box({0.5f, 0.5f, 0.5f, 1});
        wall.castShadows = false;
        wall.material().SetFloat("_Glossiness", 0);
        wall.transform().SetLocalScale({10, 10, 0.1f});
        wall.transform().SetPosition({0, 0, 1.5f});
        MeshRenderer& caster = s.Box({0.9f, 0.4f, 0.3f, 1});
        caster.material().SetFloat("_Glossiness", 0);
        caster.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        MeshRenderer& satin = s.Box({0.2f, 0.6f, 0.9f, 1});
        satin.material().SetFloat("_Glossiness", 0.3f);
        satin.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        satin.transform().SetPosition({1, 1, 0});
        satin.gameObject().SetActive(false);
        s.AddLight(Light::Type::Directional, {20, 25, 0});
        Light& lamp = s.AddLight(Light::Type::Point, {40, 0, 0}, 2);
        s.Frame();
        EXPECT_GT(s.backend.renderer()->lastCosts().programs, 0);
        switch (c.change) {
            case Change::SwitchOn:
                satin.gameObject().SetActive(true);
                break;
            case Change::LightInView:
                lamp.transform().SetPosition({0, 0, -2});
                break;
            case Change::CasterOutOfView:
                caster.transform().SetPosition({40, 0, 0});
                break;
        }
        const std::vector<unsigned char> before = s.pixels;
        s.Frame();
        EXPECT_EQ(s.backend.renderer()->lastCosts().programs, 0);
        EXPECT_FALSE(s.pixels == before) << "the change shows";
    }
}

// So do those of a scene loaded later into the same world.
TEST(SdlGlRender, ALoadedScenesShadersAreBuiltBeforeItsFirstFrame) {
    Scene s;
    ASSERT_TRUE(s.ok);
    s.Box({0.5f, 0.5f, 0.5f, 1});
    s.Frame();
    MeshRenderer* glossy = nullptr;
    s.world->SetSceneBuilder(
        [&glossy](World& w, int) -> Result<void> {
            GameObject& cam = w.CreateObject("Camera");
            cam.transform().SetPosition({0, 0, -5});
            cam.AddComponent<Camera>().isMain = true;
            w.CreateObject("Sun").AddComponent<Light>();
            GameObject& o = w.CreateObject("Chrome");
            glossy = &o.AddComponent<MeshRenderer>();
            glossy->mesh = MeshBuilder::Box({1, 1, 1});
            glossy->material().SetFloat("_Glossiness", 0.9f);
            o.SetActive(false);
            return {};
        },
        1);
    s.world->LoadScene(0);
    s.Frame();
    ASSERT_NE(glossy, nullptr);
    glossy->gameObject().SetActive(true);
    s.Frame();
    EXPECT_EQ(s.backend.renderer()->lastCosts().programs, 0);
    EXPECT_GT(s.At(270, 480).lum(), 60) << "the object shows";
}

TEST(SdlGlRender, WorldSpritesDrawInTheirColourAndShape) {
    Scene s;
    ASSERT_TRUE(s.ok);
    GameObject& o = s.world->CreateObject("Coin");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::make_shared<Sprite>();
    r.sprite->shape = "circle";
    r.sprite->size = {200, 200};  // 2 units at 100 pixels a unit
    r.color = {1, 0.8f, 0, 1};
    const Pixel centre = s.At(270, 480);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 60);
    // Outside the circle stays clear: 2 units are about 330 pixels across from 5 units away.
    const Pixel corner = s.At(270 + 170, 480 + 170);
    EXPECT_LT(corner.lum(), 20);
}
#endif  // PR_HAS_SDL_GL

#if PR_HAS_SDL_GL
#include "platform/services/physics/physics.h"

TEST(SdlGlRender, TheRayThroughAScreenPointMeetsWhatIsDrawnThere) {
    // A turned camera with its own field of view; a small dot placed at the world point of each
    // screen point must be drawn centred on that pixel, and the ray through the point must hit
    // a collider on the dot.
    Scene s;
    ASSERT_TRUE(s.ok);
    Camera* cam = Camera::main();
    cam->fieldOfView = 47;
    cam->transform().SetEulerAngles({12, -20, 4});
    GameObject& dot = s.world->CreateObject("Dot");
    auto& r = dot.AddComponent<MeshRenderer>();
    r.mesh = MeshBuilder::Sphere(0.03f);
    r.sharedMaterial = std::make_shared<Material>(Shaders::kUnlit);
    r.sharedMaterial->SetColor({1, 1, 1, 1});
    dot.AddComponent<SphereCollider>().SetRadius(0.03f);
    const Vector2 points[] = {{270, 480}, {60.5f, 100}, {500, 900.25f}, {333, 222}};
    for (Vector2 p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        dot.transform().SetPosition(cam->ScreenToWorldPoint({p.x, p.y, 6}));
        RaycastHit hit;
        EXPECT_TRUE(s.world->physics().Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit));
        s.Frame();
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (const int l = s.At(x, y).lum(); l > 40) {
                    sx += (x + 0.5) * l;
                    sy += (y + 0.5) * l;
                    n += l;
                }
        ASSERT_GT(n, 0);
        EXPECT_NEAR(sx / n, p.x, 1.0);
        EXPECT_NEAR(sy / n, p.y, 1.0);
    }
}
#endif  // PR_HAS_SDL_GL

#if PR_HAS_SDL_GL
#include "platform/services/graphics/art_registry.h"

TEST(SdlGlRender, SurfaceTexturesKeepTheirColoursWhetherGreyOrNot) {
    // A grey tile goes to the card in one channel: it must still come out grey, its dark and
    // light halves where they were, and a coloured tile keeps its colour. A tile within a few
    // levels of one colour is drawn as its mean: both halves alike, between the two.
    struct Case {
        const char* surface;
        Rgba dark, light;
        bool flat;
    };
    const Case cases[] = {{"grey", {0.25f, 0.25f, 0.25f, 1}, {0.75f, 0.75f, 0.75f, 1}, false},
                          {"blue", {0.1f, 0.2f, 0.5f, 1}, {0.3f, 0.4f, 0.9f, 1}, false},
                          {"faint", {0.5f, 0.4f, 0.3f, 1}, {0.52f, 0.42f, 0.33f, 1}, true}};
    ArtRegistry art;
    for (const Case& c : cases)
        art.AddSurface(c.surface, [c](Picture& p) {
            p.width = p.height = 8;
            p.rgba.clear();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const Rgba& v = x < 4 ? c.dark : c.light;
                    for (float ch : {v.r, v.g, v.b, v.a})
                        p.rgba.push_back((unsigned char)std::lround(ch * 255));
                }
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        BackendOptions o;
        o.art = &art;
        pr::testing::OffscreenWindow win("sdl_gl_render", o);
        ASSERT_TRUE(win.ok);
        GameObject& quad = win.world->CreateObject("Quad");
        auto& r = quad.AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder::Box({4, 4, 0.1f});
        r.sharedMaterial = std::make_shared<Material>(Shaders::kUnlit);
        r.sharedMaterial->SetColor({1, 1, 1, 1});
        r.sharedMaterial->texture = c.surface;
        win.world->Step(1.0f / 60);
        win.Draw();
        std::vector<unsigned char> px;
        int w = 0, h = 0;
        ASSERT_TRUE(win.Read(px, w, h));
        // A quarter of the way in from each side of the quad's face, well inside either half;
        // seen from -z the texture may read mirrored, so either half may be on the left.
        const auto at = [&](int x) { return &px[(size_t(h / 2) * size_t(w) + size_t(x)) * 4]; };
        const unsigned char* left = at(w / 2 - w / 8);
        const unsigned char* right = at(w / 2 + w / 8);
        const auto near = [](const unsigned char* p, const Rgba& v) {
            return std::abs(p[0] - v.r * 255) < 3 && std::abs(p[1] - v.g * 255) < 3 &&
                   std::abs(p[2] - v.b * 255) < 3;
        };
        if (c.flat) {
            const Rgba mean{(c.dark.r + c.light.r) / 2, (c.dark.g + c.light.g) / 2,
                            (c.dark.b + c.light.b) / 2, 1};
            EXPECT_TRUE(near(left, mean) && near(right, mean));
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(left[k] - right[k]), 1) << k;
            continue;
        }
        EXPECT_TRUE((near(left, c.dark) && near(right, c.light)) ||
                    (near(left, c.light) && near(right, c.dark)))
            << int(left[0]) << "," << int(left[1]) << "," << int(left[2]) << " / " << int(right[0])
            << "," << int(right[1]) << "," << int(right[2]);
    }
}
#endif  // PR_HAS_SDL_GL
