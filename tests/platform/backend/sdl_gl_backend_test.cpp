// The window backend, offscreen, when its window goes away or shrinks: closed, minimised,
// resized to one pixel and back, used after shutdown; and screenshots that cannot be written.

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
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/log.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

// The box in the middle of the window, orange, and a light.
class Window : public pr::testing::OffscreenWindow {
  public:
    Window() : OffscreenWindow("sdl_gl_window") {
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
    bool Frame() {
        const bool running = backend.PollEvents(*world);
        world->Step(backend.NextFrameStep(*world));
        backend.Render(*world);
        return running;
    }
    // The frame's size, and whether it shows what the first frame showed (the box in the middle).
    void ExpectFrame(int width, int height, bool asAtFirst = true) {
        int w = 0, h = 0;
        ASSERT_TRUE(backend.ReadFrame(pixels, w, h));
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
        EXPECT_FALSE(win.backend.PollEvents(*win.world));
        win.backend.Render(*win.world);
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_FALSE(win.backend.ReadFrame(rgba, w, h));
        EXPECT_FALSE(win.backend.Screenshot(*win.world, "never.png"));
        EXPECT_FALSE(win.backend.PushEvent({}));
        EXPECT_FALSE(std::filesystem::exists("never.png"));
        win.backend.Shutdown();
    }
}

// A screenshot that cannot be written fails with the file and the reason in the log, even when
// the file opens and only the writing fails (a full disk).
TEST(SdlGlWindow, AScreenshotThatCannotBeWrittenFailsWithItsReason) {
    Window win;
    ASSERT_TRUE(win.ok);
    ASSERT_TRUE(win.Frame());
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pr-sdl-gl-shot-fail-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "a file";
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"inside a file", dir / "plain" / "x.png", (dir / "plain").string() + ": Not a directory"},
        {"a folder", dir / "folder", (dir / "folder").string() + ": is a folder, not a file"},
    };
    // A device by its own name is refused (standard output alone is written in place), and
    // never replaced by a plain file.
    if (std::filesystem::exists("/dev/full"))
        cases.push_back({"a device", "/dev/full",
                         "/dev/full: not a regular file (a named pipe, a device or a socket)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win.logs->Clear();
        EXPECT_FALSE(win.backend.Screenshot(*win.world, c.file));
        ASSERT_EQ(win.logs->Count(LogLevel::Error), 1u);
        const std::string text = win.logs->entries().back().text;
        EXPECT_EQ(text.rfind("could not write the screenshot: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
    EXPECT_TRUE(win.Frame());  // the game goes on
    std::filesystem::remove_all(dir);
}

// The 3D pass at a render scale: drawn smaller and upscaled into a frame of the window's size,
// the HUD over it at full size; each new scale gives the 3D pass's target storage once, and
// scale 1 draws what it drew before any scale was set.
TEST(SdlGlWindow, ARenderScaleDrawsTheSceneSmallerAndTheHudAtFullSize) {
    Window win;
    ASSERT_TRUE(win.ok);
    // A thin HUD bar over the black above the box: a blurred upscale would soften its edges.
    GameObject& canvas = win.world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& bar = win.world->CreateObject("Bar", &canvas);
    bar.transform().SetLocalPosition({0, 300, 0});
    bar.AddComponent<UIRect>().sizeDelta = {201, 3};
    bar.AddComponent<Image>();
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
        EXPECT_FLOAT_EQ(win.backend.renderScale(), step.scale);
        EXPECT_EQ(win.backend.sceneTargetAllocations(), step.allocations);
        EXPECT_TRUE(hud(scaled) == hud(full)) << "the HUD is drawn at full size";
        EXPECT_EQ(scaled == full, step.scale == 1.0f) << "the box's edges show the scale";
    }
    // Out of range: held to 0.25 and 1; anything not above 0 asks for dynamic resolution.
    win.backend.SetRenderScale(0.01f);
    EXPECT_FLOAT_EQ(win.backend.renderScale(), 0.25f);
    win.backend.SetRenderScale(7);
    EXPECT_FLOAT_EQ(win.backend.renderScale(), 1.0f);
    EXPECT_FALSE(win.backend.renderScaleAuto());
    win.backend.SetRenderScale(SdlGlBackend::kAutoRenderScale);
    EXPECT_TRUE(win.backend.renderScaleAuto());
    frame();
    EXPECT_GE(win.backend.renderScale(), SdlGlBackend::kAutoFloor);
}

}  // namespace

#endif  // PR_HAS_SDL_GL
