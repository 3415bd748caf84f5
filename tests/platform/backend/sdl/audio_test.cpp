// The window backend's sound: SDL's audio thread mixes the world's sounds, and a device that
// cannot open leaves the game running silently after one warning.

#if PR_HAS_SDL_GL

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "fixtures/test_world.h"
#include "fixtures/world_frames.h"
#include "platform/backend/sdl_gl_backend.h"
#include "platform/core/log.h"
#include "platform/services/audio/mixer.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
// These tests open the window backend with a chosen SDL audio driver and check whether the world's
// mixer gets an output. The driver is picked through environment variables, which SDL reads when
// it initialises, so each test sets them before Init. The variables belong to the process and
// outlast a test, which is why every test sets both again.
WorldSettings Quiet() {
    return pr::testing::QuietWorldSettings("sdl_gl_audio");
}
}  // namespace

TEST(SdlGlAudio, TheDevicesThreadMixesWhatTheGameStarts) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world(Quiet());
    world.MakeCurrent();
    // The clip lasts only 4410 / 44100 = 0.1 s, so it is looped below to keep its voice alive
    // however late the audio thread gets to it.
    world.audio().AddClip("hum", std::vector<float>(4410, 0.1f), 44100);
    SdlGlBackend backend;
    ASSERT_TRUE(backend.Init(BackendOptions{}, pr::testing::PortsOf(world)));
    ASSERT_TRUE(backend.audioOpen());
    EXPECT_TRUE(world.audio().mixer().outputOpen());
    SoundHandle h = Sound::Loop("hum");
    ASSERT_TRUE(h);
    // The voice becomes active on another thread at a moment the test cannot know, so it polls.
    // The deadline of 5 s turns a thread that never mixes into a failed expectation instead of a
    // hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (world.audio().mixer().activeVoices() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(world.audio().mixer().activeVoices(), 1);
    Sound::Stop(h);
    backend.Shutdown();
    EXPECT_FALSE(world.audio().mixer().outputOpen());
}

TEST(SdlGlAudio, ADeviceThatFailsToOpenLeavesTheGameSilentWithOneWarning) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    World world(Quiet());
    world.MakeCurrent();
    // The capture has to be in place before Init, since opening the device is what logs the
    // warning.
    LogCapture log(world.log());
    world.audio().AddClip("hum", std::vector<float>(10, 0.1f), 44100);
    int starts = 0;
    world.audio().AddSink([&](const SoundStart&) { ++starts; });
    SdlGlBackend backend;
    // A failed sound device does not fail Init; only audioOpen() tells the two outcomes apart.
    ASSERT_TRUE(backend.Init(BackendOptions{}, pr::testing::PortsOf(world)));
    EXPECT_FALSE(backend.audioOpen());
    pr::testing::WorldFrames frames;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        world.Step(backend.NextFrameStep(world.clock().targetFrameRate));
        Sound::Play("hum");
        frames.Draw(world, backend);
    }
    EXPECT_EQ(starts, 3);  // the game goes on starting sounds; none is heard
    // Counted after three sounds were started, so a warning for each Play would show up here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_FALSE(log.entries().empty());
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test.
    EXPECT_EQ(log.entries()[0].text.rfind("No sound: ", 0), 0u) << log.entries()[0].text;
    backend.Shutdown();
}

TEST(SdlGlAudio, WithoutAudioAskedForNoDeviceOpensAndNothingIsSaid) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world(Quiet());
    world.MakeCurrent();
    LogCapture log(world.log());
    SdlGlBackend backend;
    BackendOptions o;
    o.audio = false;
    ASSERT_TRUE(backend.Init(o, pr::testing::PortsOf(world)));
    // The dummy driver could open, so a closed device here comes from the option alone.
    EXPECT_FALSE(backend.audioOpen());
    EXPECT_FALSE(world.audio().mixer().outputOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    backend.Shutdown();
}
#endif  // PR_HAS_SDL_GL
