// The play-script runner stepped by hand, as a browser's frame loop steps it: each Step runs at
// most one frame, the script's end comes with a Step that runs none, and a runner dropped
// halfway leaves the world as it found it.

#include "app/play/play_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/backend/frame_driver.h"
#include "app/backend/wrapped_backend.h"
#include "app/game_stack.h"
#include "app/play/play_script.h"
#include "fixtures/test_world.h"
#include "platform/backend/headless.h"
#include "platform/core/log.h"
#include "platform/scene/scene_library.h"
#include "platform/services/audio/audio_system.h"
#include "platform/world/world.h"

namespace pr::app {
namespace {

// A script that fails to parse is reported here and comes back as an empty script, so the result
// is never dereferenced without a value and the calling test carries on with nothing to run.
PlayScript Parsed(const std::string& text) {
    Result<PlayScript> s = ParsePlayScript(text, "t.play");
    EXPECT_TRUE(s) << s.error();
    return s ? *std::move(s) : PlayScript{};
}

TEST(PlayRunnerSteps, EachStepRunsOneFrameUntilTheScriptEnds) {
    // Frame counts follow from the 0.02 s step. In the second script the tap takes 2 frames and
    // wait 0.1 takes 0.1 / 0.02 = 5, giving 7. The fourth runs 2 frames, then 5 until its time
    // limit, and the failed until keeps the last 9 from running. The world holds no object called
    // "nothing", so expecting it active fails with yes and with no alike.
    struct Case {
        const char* script;
        uint64_t frames;
        int status;
    } cases[] = {
        {"frames 3\n", 3, 0},
        {"tap 5 5\nwait 0.1\nexpect active nothing no\n", 7, 1},
        {"expect active nothing yes\nframes 9\n", 0, 1},
        {"frames 2\nuntil log never 0.1\nframes 9\n", 7, 1},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        World world;
        world.MakeCurrent();
        HeadlessBackend backend;
        FrameDriver frames(backend);
        ASSERT_TRUE(frames.Init(world, {}));
        const PlayScript script = Parsed(c.script);
        PlayRunner runner(world, frames, 0.02f, "t.play");
        runner.Start(script);
        // The bound keeps a runner that never finishes from hanging the test; the longest script
        // here needs 7 frames.
        for (int steps = 0; steps < 1000; ++steps) {
            const uint64_t before = world.clock().frameCount;
            const bool going = runner.Step();
            // True from Step means exactly one frame passed, and false means none did, so the Step
            // that reports the end must leave the frame count alone.
            EXPECT_EQ(world.clock().frameCount, before + (going ? 1 : 0)) << c.script;
            if (!going) break;
        }
        EXPECT_FALSE(runner.running()) << c.script;
        EXPECT_EQ(world.clock().frameCount, c.frames) << c.script;
        EXPECT_EQ(runner.status(), c.status) << c.script;
        // Stepping a finished runner is allowed and keeps returning false.
        EXPECT_FALSE(runner.Step()) << c.script;
    }
}

// A page closed halfway through a script drops the runner while its steps wait for a frame.
TEST(PlayRunnerSteps, ARunnerDroppedHalfwayLeavesNoSinkBehind) {
    World world;
    world.MakeCurrent();
    world.audio().AddClip("hum", {0.1f}, 44100);
    HeadlessBackend backend;
    FrameDriver frames(backend);
    ASSERT_TRUE(frames.Init(world, {}));
    const PlayScript script = Parsed("auto level\n");
    {
        // The inner scope destroys the runner before the world it was given, with the script still
        // unfinished after three frames.
        PlayRunner runner(world, frames, 0.02f, "t.play");
        runner.Start(script);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.Step());
    }
    // A log line, a sound start and a frame are the events a listener left behind by the runner
    // would receive, after its memory is gone.
    world.log().Write(LogLevel::Info, "after the runner");
    world.audio().Play("hum");
    world.Step(0.02f);
}

// Ends the game (as a closed window does) on the first frame after the left button went down.
class ClosesOnPress final : public WrappedBackend {
  public:
    ClosesOnPress() : WrappedBackend(std::make_unique<HeadlessBackend>()) {}
    bool Init(const BackendOptions& o, const BackendPorts& p) override {
        // Keeps the address of the caller's input, so that input must outlive this backend's
        // polling. Until Init has run the pointer is null and PollEvents must not be called.
        input_ = &p.input;
        return WrappedBackend::Init(o, p);
    }
    bool PollEvents() override {
        return !input_->GetMouseButton(0) && WrappedBackend::PollEvents();
    }
    const char* name() const override { return "closing"; }

  private:
    const InputState* input_ = nullptr;
};

TEST(PlayRunnerSteps, AGameThatEndsMidCommandIsReportedOnThatLine) {
    const std::filesystem::path scenes = AssetsRoot() / "scenes";
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"click buttonStart\n", "t.play:1: expected the game to keep running, got it ended"},
        {"frames 1\npress 5 5\nframes 5\n",
         "t.play:3: expected the game to keep running, got it ended"},
    };
    for (const Case& c : cases) {
        World world(pr::testing::QuietWorldSettings("play_runner_ends"));
        // The component types must be registered before the scene loads, because the library
        // creates its components through this registry.
        RegisterGameStack(world.types());
        SceneLibrary library({scenes, AssetsRoot(), &world.types()});
        const Result<void> listed = library.LoadBuildList(scenes / "build.json");
        ASSERT_TRUE(listed) << listed.error();
        library.Install(world);
        world.LoadScene(0);
        ClosesOnPress backend;
        FrameDriver frames(backend);
        BackendOptions bo;
        bo.width = 540;
        bo.height = 960;
        ASSERT_TRUE(frames.Init(world, bo));
        const PlayScript script = Parsed(c.script);
        PlayRunner runner(world, frames, 1.0f / 60, "t.play");
        // Run plays the script to its end in one call; the early end shows up both as status 1 and
        // as the text in fault.
        EXPECT_EQ(runner.Run(script), 1) << c.script;
        EXPECT_EQ(runner.fault(), c.message) << c.script;
        backend.Shutdown();
    }
}

}  // namespace
}  // namespace pr::app
