// The world's side of a backend: the world's pieces as its ports, a packet built for its
// drawable (or the frame's time alone for a backend that draws nothing), the world's wish to
// quit ending the frames, and screenshots of its frames.

#include "app/backend/frame_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/backend/backend.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/render/frame_packet.h"
#include "platform/services/graphics/mesh.h"
#include "platform/services/graphics/picture.h"
#include "platform/world/world.h"

#if PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)
#include <stb/stb_image.h>

#include "platform/backend/sdl_gl_backend.h"
#endif

using namespace pr;
using namespace pr::app;

namespace {

namespace fs = std::filesystem;

// Keeps what it was handed; its frames are one red pixel once drawn.
class Recorder final : public Backend {
  public:
    explicit Recorder(bool draws) : draws_(draws) {}
    bool Init(const BackendOptions& o, const BackendPorts& p) override {
        input = &p.input;
        log = &p.log;
        // The requested width travels through the port, so reading 300 back from the world's input
        // shows that the options and the right InputState both arrived.
        p.input.SetScreenSize(o.width, o.height);
        return true;
    }
    bool PollEvents() override { return open; }
    float NextFrameStep(int targetFrameRate) override {
        asked = targetFrameRate;
        // A quarter is exact in binary floating point, so two steps add up to exactly 0.5.
        return 0.25f;
    }
    // Differs from the 300 by 500 asked for in the first test, so a packet sized from the options
    // and not from the drawable would fail there.
    FrameSize frameSize() const override { return {64, 32, 2}; }
    void Draw(const FramePacket& packet) override {
        // The braces fill Seen by position, so this order has to follow its members. Plain values
        // are copied, which lets the tests look at them after the packet is gone.
        packets.push_back({packet.width, packet.height, packet.pixelScale, packet.deltaTime,
                           packet.time, packet.hasCamera, packet.meshes.size()});
        ++stats_.frames;
    }
    bool ReadFrame(Picture& out) override {
        // Having nothing to read before the first Draw is what makes a screenshot draw a frame of
        // its own.
        if (!draws_ || stats_.frames == 0) return false;
        out = {1, 1, {255, 0, 0, 255}};
        return true;
    }
    const BackendStats& stats() const override { return stats_; }
    bool draws() const override { return draws_; }
    void Shutdown() override {}
    const char* name() const override { return "recorder"; }
    void SetPacing(bool) override {}

    struct Seen {
        int width, height;
        float pixelScale, deltaTime;
        double time;
        bool hasCamera;
        size_t meshes;
    };
    std::vector<Seen> packets;
    // Borrowed from the world, as is the log. The tests declare the world's owner before the
    // backend, so the world is destroyed after it.
    InputState* input = nullptr;
    Logger* log = nullptr;
    bool open = true;
    int asked = 0;

  private:
    bool draws_;
    BackendStats stats_;
};

// The caller's pointer owns the world, and the reference returned is good only while it does. The
// one camera and one box made here are what the packet checks count on.
World& QuietWorld(std::unique_ptr<World>& world) {
    world = std::make_unique<World>(pr::testing::QuietWorldSettings("frame_driver"));
    world->MakeCurrent();
    GameObject& cam = world->CreateObject("Camera");
    cam.AddComponent<Camera>().isMain = true;
    world->CreateObject("Box").AddComponent<MeshRenderer>().mesh = MeshBuilder::Box({1, 1, 1});
    return *world;
}

TEST(FrameDriver, TheBackendWorksOnTheWorldsPiecesAndIsHandedItsFrames) {
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws);
        std::unique_ptr<World> owner;
        World& world = QuietWorld(owner);
        Recorder backend(draws);
        FrameDriver frames(backend);
        BackendOptions o;
        o.width = 300;
        o.height = 500;
        ASSERT_TRUE(frames.Init(world, o));
        EXPECT_EQ(backend.input, &world.input());
        EXPECT_EQ(backend.log, &world.log());
        EXPECT_EQ(world.input().screenWidth(), 300);
        // Set after Init, so finding 30 in backend.asked shows that the rate is read from the
        // clock when a step is asked for.
        world.clock().targetFrameRate = 30;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(frames.PollEvents(world));
            world.Step(frames.NextFrameStep(world));
            frames.Draw(world);
        }
        EXPECT_EQ(backend.asked, 30);
        ASSERT_EQ(backend.packets.size(), 2u);
        const Recorder::Seen& last = backend.packets.back();
        EXPECT_FLOAT_EQ(last.deltaTime, 0.25f);
        // The packet is built after Step, so the second one carries both steps: 0.25 + 0.25.
        EXPECT_DOUBLE_EQ(last.time, 0.5);
        // Built for the backend's drawable only when it draws.
        EXPECT_EQ(last.width, draws ? 64 : 1);
        EXPECT_EQ(last.height, draws ? 32 : 1);
        EXPECT_FLOAT_EQ(last.pixelScale, draws ? 2.0f : 1.0f);
        // The camera and the box exist in both rounds; they are left out of the packet when the
        // backend does not draw.
        EXPECT_EQ(last.hasCamera, draws);
        EXPECT_EQ(last.meshes, draws ? 1u : 0u);
    }
}

TEST(FrameDriver, AClosedWindowOrAWorldThatQuitsEndsTheFrames) {
    std::unique_ptr<World> owner;
    World& world = QuietWorld(owner);
    Recorder backend(true);
    FrameDriver frames(backend);
    ASSERT_TRUE(frames.Init(world, {}));
    EXPECT_TRUE(frames.PollEvents(world));
    backend.open = false;
    EXPECT_FALSE(frames.PollEvents(world));
    // Opened again so that the last false can come only from the world's wish to quit.
    backend.open = true;
    world.RequestQuit();
    EXPECT_FALSE(frames.PollEvents(world));
}

TEST(FrameDriver, AScreenshotDrawsAFrameFirstWhenThereIsNone) {
    const fs::path dir =
        fs::temp_directory_path() / ("pr-frame-driver-" + std::to_string(getpid()));
    // A file left by an earlier process with the same id would make the existence checks below
    // pass or fail wrongly. The folder is not made again here, so the screenshot has to create it.
    fs::remove_all(dir);
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws);
        std::unique_ptr<World> owner;
        World& world = QuietWorld(owner);
        LogCapture log(world.log());
        Recorder backend(draws);
        FrameDriver frames(backend);
        ASSERT_TRUE(frames.Init(world, {}));
        const fs::path file = dir / (draws ? "drawn.png" : "none.png");
        EXPECT_EQ(frames.Screenshot(world, file), draws);
        EXPECT_EQ(backend.packets.size(), draws ? 1u : 0u) << "one frame drawn for it";
        EXPECT_EQ(fs::exists(file), draws);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a backend that draws nothing says nothing";
        // The second call finds a frame in ReadFrame, so the packet count stays at one; for the
        // backend that draws nothing it stays at zero.
        EXPECT_EQ(frames.Screenshot(world, file), draws);
        EXPECT_EQ(backend.packets.size(), draws ? 1u : 0u) << "the frame there is taken";
    }
    fs::remove_all(dir);
}

// Under node (the web build's tests) there is no window to open.
#if PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)
// A real frame of the window backend, offscreen, as a PNG file the right way up; a file that
// cannot be written fails with its reason on the log, and the game goes on.
TEST(FrameDriver, TheWindowsFrameIsWrittenAsItWasDrawn) {
    // SDL reads this when its video starts, so it has to be set before Init; the final 1 replaces
    // a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<World> owner;
    World& world = QuietWorld(owner);
    world.Find("Camera")->transform().SetPosition({0, 0, -5});
    // Black has no red, so a red above 100 in the middle of the picture has to come from the box.
    world.Find("Camera")->GetComponent<Camera>()->background = {0, 0, 0, 1};
    auto& box = *world.Find("Box")->GetComponent<MeshRenderer>();
    box.mesh = MeshBuilder::Box({2, 2, 2});
    box.material().SetColor({1, 0.5f, 0, 1});
    world.CreateObject("Sun").AddComponent<Light>();
    LogCapture log(world.log());
    SdlGlBackend backend;
    FrameDriver frames(backend);
    BackendOptions o;
    o.audio = false;
    ASSERT_TRUE(frames.Init(world, o));
    const fs::path dir =
        fs::temp_directory_path() / ("pr-frame-driver-gl-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "frame.png";
    ASSERT_TRUE(frames.Screenshot(world, file));
    Picture frame;
    // Nothing is drawn between the screenshot and this read, so both hold the same frame and can
    // be compared byte for byte.
    ASSERT_TRUE(backend.ReadFrame(frame));
    int w = 0, h = 0, comp = 0;
    // The last argument asks for four channels whatever the file holds, so the offsets below can
    // count four bytes a pixel; comp receives the file's own number.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &comp, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, frame.width);
    EXPECT_EQ(h, frame.height);
    // PNG rows run top to bottom, the frame's bottom to top.
    for (const int y : {0, h / 2, h - 1}) {
        // With h = 480, frame row 0 is compared with PNG row 479 and frame row 240 with PNG row
        // 239, each at the middle column.
        const size_t at = (size_t(h - 1 - y) * size_t(w) + size_t(w / 2)) * 4;
        const size_t in = (size_t(y) * size_t(w) + size_t(w / 2)) * 4;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(png[at + size_t(c)], frame.rgba[in + size_t(c)]) << y;
    }
    EXPECT_GT(png[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4], 100) << "the orange box";
    stbi_image_free(png);

    // A plain file stands where the next path needs a folder, so that folder cannot be made.
    std::ofstream(dir / "plain") << "a file";
    EXPECT_FALSE(frames.Screenshot(world, dir / "plain" / "x.png"));
    // An ASSERT, because back() on the next line needs an entry to exist. There, rfind from
    // position 0 tests for a prefix.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.entries().back().text.rfind("could not write the screenshot: ", 0), 0u);
    ASSERT_TRUE(frames.PollEvents(world));  // the game goes on
    world.Step(frames.NextFrameStep(world));
    frames.Draw(world);
    // One frame was drawn for the first screenshot and one just now; the failed screenshot took
    // the frame already there and added none.
    EXPECT_EQ(backend.stats().frames, 2);
    backend.Shutdown();
    fs::remove_all(dir);
}
#endif  // PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)

}  // namespace
