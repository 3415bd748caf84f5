// The headless backend mixes each frame's sound, for its game time, into a buffer tests read.

#include "platform/backend/headless.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/test_world.h"
#include "fixtures/world_frames.h"
#include "platform/services/graphics/picture.h"
#include "platform/world/world.h"

using namespace pr;

// A looped constant clip goes through the headless backend, and the buffer left by each frame is
// checked for its length and its values. World, backend and mixer are joined by Init, and each
// frame drawn replaces the buffer, so every check reads the frame just run.
TEST(HeadlessBackend, EachFrameMixesItsOwnGameTimeOfSound) {
    World world(pr::testing::QuietWorldSettings("headless"));
    world.MakeCurrent();
    world.audio().AddClip("hum", std::vector<float>(48000, 0.25f), 48000);
    HeadlessBackend backend;
    BackendOptions o;
    o.fixedDeltaTime = 1.0f / 60;
    ASSERT_TRUE(backend.Init(o, pr::testing::PortsOf(world)));
    EXPECT_FALSE(backend.draws());
    pr::testing::WorldFrames frames;
    const auto frame = [&] { frames.Frame(world, backend); };
    frame();
    // One step of 1/60 s at 48000 samples a second is 48000 / 60 = 800 samples for each channel,
    // present even though nothing plays yet.
    EXPECT_EQ(backend.mixed().size(), 800u * HeadlessBackend::kChannels);
    SoundHandle h = Sound::Loop("hum");
    frame();
    ASSERT_FALSE(backend.mixed().empty());
    EXPECT_FLOAT_EQ(backend.mixed()[0], 0.25f);
    EXPECT_FLOAT_EQ(backend.mixed().back(), 0.25f);
    world.audio().SetMuted(true);
    frame();
    // Only the last sample is checked, so the test leaves open how the start of the muted frame
    // sounds.
    EXPECT_FLOAT_EQ(backend.mixed().back(), 0.0f);
    // A step that is not a whole number of samples still adds up over frames.
    long total = 0;
    // Each step is 48000 / 7000, about 6.86 samples. Dropping the fraction every frame would give
    // 7 x 6 = 42 instead of 48, outside the tolerance of 1.
    for (int i = 0; i < 7; ++i) {
        world.Step(1.0f / 7000);
        frames.Draw(world, backend);
        total += long(backend.mixed().size()) / HeadlessBackend::kChannels;
    }
    EXPECT_NEAR(double(total), 48000.0 / 1000, 1.0);
    Sound::Stop(h);
    // Three frames through the lambda and seven drawn by hand in the loop.
    EXPECT_EQ(backend.stats().frames, 10);
    Picture picture;
    EXPECT_FALSE(backend.ReadFrame(picture)) << "nothing is drawn";
    backend.Shutdown();
    EXPECT_FALSE(world.audio().mixer().outputOpen());
}
