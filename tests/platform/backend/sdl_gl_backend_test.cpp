// The window backend, offscreen, when its window goes away or shrinks: closed, minimised,
// resized to one pixel and back, used after shutdown; its render scale, its options and the
// figures it gives of a frame.

#include "platform/backend/sdl_gl_backend.h"

#include <gtest/gtest.h>

#if PR_HAS_SDL_GL

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/offscreen_window.h"
#include "platform/backend/gl/render_scale.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/log.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

// The box in the middle of the window, orange, and a light.
class Window : public pr::testing::OffscreenWindow {
  public:
    explicit Window(BackendOptions options = {}) : OffscreenWindow("sdl_gl_window", options) {
        GameObject& box = world->CreateObject("Box");
        auto& r = box.AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder::Box({2, 2, 2});
        r.material().SetColor({1, 0.5f, 0, 1});
        world->CreateObject("Sun").AddComponent<Light>();
    }

    SDL_Window* sdl() const { return SDL_GL_GetCurrentWindow(); }

    void Push(Uint8 windowEvent, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl());
        e.window.event = windowEvent;
        e.window.data1 = data1;
        e.window.data2 = data2;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // One whole frame as the app runs it; false when the backend says the game has ended.
    bool Frame() { return frames.Frame(*world, backend); }
    // The frame's size, and whether it shows what the first frame showed (the box in the middle).
    void ExpectFrame(int width, int height, bool asAtFirst = true) {
        int w = 0, h = 0;
        ASSERT_TRUE(Read(pixels, w, h));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        const size_t i = (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
        const std::vector<int> centre(pixels.begin() + long(i), pixels.begin() + long(i) + 3);
        if (first.empty()) {
            first = centre;
            ASSERT_GT(first[0], first[2] + 40) << "the orange box is in the middle";
        }
        if (!asAtFirst) return;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(centre[size_t(c)], first[size_t(c)], 4) << c;
    }
    void ExpectSaneScreen() const {
        const int sw = world->input().screenWidth(), sh = world->input().screenHeight();
        EXPECT_GE(sw, 1);
        EXPECT_GE(sh, 1);
        EXPECT_LE(sw, 1 << 20);
        EXPECT_LE(sh, 1 << 20);
    }

    std::vector<unsigned char> pixels;
    std::vector<int> first;  // the first frame's centre pixel
};

TEST(SdlGlWindow, MinimisedAndRestoredItKeepsRunningAndDrawing) {
    Window win;
    ASSERT_TRUE(win.ok);
    ASSERT_TRUE(win.Frame());
    win.ExpectFrame(540, 960);
    SDL_MinimizeWindow(win.sdl());
    win.Push(SDL_WINDOWEVENT_MINIMIZED);
    win.Push(SDL_WINDOWEVENT_HIDDEN);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(win.Frame());
    win.ExpectSaneScreen();
    SDL_RestoreWindow(win.sdl());
    win.Push(SDL_WINDOWEVENT_SHOWN);
    win.Push(SDL_WINDOWEVENT_RESTORED);
    win.Push(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(win.Frame());
    win.ExpectFrame(540, 960);
    EXPECT_EQ(win.world->input().screenWidth(), 540);
    EXPECT_EQ(win.world->input().screenHeight(), 960);
}

TEST(SdlGlWindow, ResizedToOnePixelAndBackItDrawsAtEachSize) {
    Window win;
    ASSERT_TRUE(win.ok);
    ASSERT_TRUE(win.Frame());
    win.ExpectFrame(540, 960);
    SDL_SetWindowSize(win.sdl(), 1, 1);
    win.Push(SDL_WINDOWEVENT_RESIZED, 1, 1);
    win.Push(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 1);
    EXPECT_TRUE(win.Frame());
    win.ExpectSaneScreen();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(win.sdl(), &dw, &dh);
    win.ExpectFrame(std::max(1, dw), std::max(1, dh), /*asAtFirst*/ false);
    EXPECT_TRUE(std::isfinite(win.backend.pixelScale()));
    EXPECT_GT(win.backend.pixelScale(), 0);
    // A size event that says nothing sensible (0 x 0) is taken from the window itself.
    win.Push(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
    EXPECT_TRUE(win.Frame());
    win.ExpectSaneScreen();

    SDL_SetWindowSize(win.sdl(), 540, 960);
    win.Push(SDL_WINDOWEVENT_RESIZED, 540, 960);
    win.Push(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960);
    EXPECT_TRUE(win.Frame());
    win.ExpectFrame(540, 960);
    EXPECT_EQ(win.world->input().screenWidth(), 540);
    EXPECT_EQ(win.world->input().screenHeight(), 960);
    EXPECT_FLOAT_EQ(win.backend.pixelScale(), 1.0f);
}

// Closing the window (its close button, or the system's quit) ends the game; the frame that
// follows and the shutdown after it are safe, and so is every call on a backend shut down.
TEST(SdlGlWindow, ClosedItEndsTheGameAndLaterCallsAreSafe) {
    for (const bool quitEvent : {false, true}) {
        SCOPED_TRACE(quitEvent ? "quit" : "close");
        Window win;
        ASSERT_TRUE(win.ok);
        ASSERT_TRUE(win.Frame());
        if (quitEvent) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        } else {
            win.Push(SDL_WINDOWEVENT_CLOSE);
        }
        EXPECT_FALSE(win.Frame());

        win.backend.Shutdown();
        EXPECT_FALSE(win.backend.PollEvents());
        win.Draw();
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_FALSE(win.Read(rgba, w, h));
        EXPECT_FALSE(win.backend.PushEvent({}));
        win.backend.Shutdown();
    }
}

// A thin HUD bar over the black above the box: a blurred upscale would soften its edges, and a
// pass that touched the HUD would change it.
void AddHudBar(Window& win) {
    GameObject& canvas = win.world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& bar = win.world->CreateObject("Bar", &canvas);
    bar.transform().SetLocalPosition({0, 300, 0});
    bar.AddComponent<UIRect>().sizeDelta = {201, 3};
    bar.AddComponent<Image>();
}

// The 3D pass at a render scale: drawn smaller and upscaled into a frame of the window's size,
// the HUD over it at full size; each new scale gives the 3D pass's target storage once, and
// scale 1 draws what it drew before any scale was set.
TEST(SdlGlWindow, ARenderScaleDrawsTheSceneSmallerAndTheHudAtFullSize) {
    Window win;
    ASSERT_TRUE(win.ok);
    AddHudBar(win);
    const auto frame = [&] {
        EXPECT_TRUE(win.Frame());
        win.ExpectFrame(540, 960);  // the window's size, the box in the middle
        return win.pixels;
    };
    const std::vector<unsigned char> full = frame();
    ASSERT_GT(full[(size_t(480 + 300) * 540 + 270) * 4], 200) << "the bar is drawn";
    EXPECT_EQ(win.backend.sceneTargetAllocations(), 0) << "scale 1 draws straight into the frame";
    // The bar's rows and a little around them, where the scene is black at any scale.
    const auto hud = [](const std::vector<unsigned char>& p) {
        return std::vector<unsigned char>(p.begin() + long(size_t(480 + 300 - 4) * 540 * 4),
                                          p.begin() + long(size_t(480 + 300 + 4) * 540 * 4));
    };
    struct Step {
        float scale;
        int allocations;  // after two frames at it
    };
    for (const Step& step : {Step{0.25f, 1}, Step{0.25f, 1}, Step{0.5f, 2}, Step{1.0f, 2}}) {
        SCOPED_TRACE(step.scale);
        win.backend.SetRenderScale(step.scale);
        frame();
        const std::vector<unsigned char> scaled = frame();
        EXPECT_FLOAT_EQ(win.backend.stats().renderScale, step.scale);
        EXPECT_EQ(win.backend.sceneTargetAllocations(), step.allocations);
        EXPECT_TRUE(hud(scaled) == hud(full)) << "the HUD is drawn at full size";
        EXPECT_EQ(scaled == full, step.scale == 1.0f) << "the box's edges show the scale";
    }
    // Out of range: held to 0.25 and 1; anything not above 0 asks for dynamic resolution.
    win.backend.SetRenderScale(0.01f);
    EXPECT_FLOAT_EQ(win.backend.stats().renderScale, 0.25f);
    win.backend.SetRenderScale(7);
    EXPECT_FLOAT_EQ(win.backend.stats().renderScale, 1.0f);
    EXPECT_FALSE(win.backend.stats().renderScaleAuto);
    win.backend.SetRenderScale(BackendOptions::kAutoRenderScale);
    EXPECT_TRUE(win.backend.stats().renderScaleAuto);
    frame();
    EXPECT_GE(win.backend.stats().renderScale, GlRenderScale::kAutoFloor);
}

// Smooth edges: the 3D pass multisampled at every scale (its own target at 1 too) and resolved
// before the stretch. Only the pixels on an edge of the box change (to shades between the two
// sides'), the HUD over it does not, and a scale below 1 still draws the box.
TEST(SdlGlWindow, SmoothEdgesShadeOnlyTheEdgesAndLeaveTheHud) {
    const auto draw = [](bool smooth, float scale, int& allocations) {
        BackendOptions o;
        o.offscreenSmoothEdges = smooth;
        o.offscreenRenderScale = scale;
        Window win(o);
        EXPECT_TRUE(win.ok);
        AddHudBar(win);
        EXPECT_TRUE(win.Frame());
        win.ExpectFrame(540, 960);
        allocations = win.backend.sceneTargetAllocations();
        return win.pixels;
    };
    int allocations = 0;
    const std::vector<unsigned char> hard = draw(false, 1, allocations);
    EXPECT_EQ(allocations, 0);
    const std::vector<unsigned char> smooth = draw(true, 1, allocations);
    EXPECT_EQ(allocations, 1) << "the 3D pass has its own target at scale 1";
    ASSERT_EQ(hard.size(), smooth.size());
    const auto at = [](const std::vector<unsigned char>& p, int x, int y, int c) {
        return int(p[(size_t(y) * 540 + size_t(x)) * 4 + size_t(c)]);
    };
    // Where two neighbours of the hard picture differ: an edge.
    const auto onEdge = [&](int x, int y) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            for (int c = 0; c < 3; ++c)
                if (std::abs(at(hard, x, y, c) - at(hard, x + dx, y + dy, c)) > 8) return true;
        return false;
    };
    int changed = 0, offEdge = 0;
    for (int y = 1; y < 959; ++y)
        for (int x = 1; x < 539; ++x) {
            bool differs = false;
            for (int c = 0; c < 3; ++c)
                differs |= std::abs(at(hard, x, y, c) - at(smooth, x, y, c)) > 2;
            if (!differs) continue;
            ++changed;
            if (!onEdge(x, y)) ++offEdge;
        }
    EXPECT_GT(changed, 50) << "the box's silhouette is smoothed";
    EXPECT_EQ(offEdge, 0) << "nothing but edges changes";
    for (int y = 480 + 300 - 4; y < 480 + 300 + 4; ++y)
        for (int x = 0; x < 540; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(at(hard, x, y, c), at(smooth, x, y, c))
                    << "the HUD bar at " << x << "," << y;
    draw(true, 0.5f, allocations);  // ExpectFrame: the box in the middle
    EXPECT_EQ(allocations, 1);
}

// The render scale comes with the options: offscreen, where nobody sees the window, its own
// scale when one is given, else the window's.
TEST(SdlGlWindow, TheRenderScaleIsTakenFromTheOptions) {
    struct Case {
        const char* what;
        float scale, offscreenScale;
        float drawn;  // the scale the frames are drawn at
        bool automatic;
    };
    const Case cases[] = {
        {"a fixed scale", 0.5f, -1, 0.5f, false},
        {"dynamic resolution", BackendOptions::kAutoRenderScale, -1, 1, true},
        {"the offscreen scale", BackendOptions::kAutoRenderScale, 1, 1, false},
        {"an offscreen scale out of range", 1, 0.1f, BackendOptions::kMinRenderScale, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackendOptions o;
        o.renderScale = c.scale;
        o.offscreenRenderScale = c.offscreenScale;
        pr::testing::OffscreenWindow win("sdl_gl_window", o);
        ASSERT_TRUE(win.ok);
        ASSERT_TRUE(win.backend.offscreen());
        win.Draw();
        EXPECT_FLOAT_EQ(win.backend.stats().renderScale, c.drawn);
        EXPECT_EQ(win.backend.stats().renderScaleAuto, c.automatic);
    }
}

// What a frame cost, read after it: counted, its triangles, its time and, offscreen where every
// frame is finished, the wait for the GL; the phases only with detail timing.
TEST(SdlGlWindow, TheStatsDescribeTheLastFrame) {
    for (const bool detail : {false, true}) {
        SCOPED_TRACE(detail);
        BackendOptions o;
        o.detailTiming = detail;
        Window win(o);
        ASSERT_TRUE(win.ok);
        EXPECT_EQ(win.backend.stats().frames, 0);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(win.Frame());
        const BackendStats& stats = win.backend.stats();
        EXPECT_EQ(stats.frames, 3);
        EXPECT_GE(stats.triangles, 12u) << "the box";
        EXPECT_GT(stats.drawMs, 0);
        EXPECT_GT(stats.finishMs, 0);
        EXPECT_LE(stats.finishMs, stats.drawMs);
        EXPECT_EQ(stats.costs.opaque > 0, detail);
    }
}

}  // namespace

#endif  // PR_HAS_SDL_GL
