// A gesture's loop: silent until the gesture moves, its level following the speed and falling to
// silence while the gesture rests, one start until it is stopped.

#include "game/gesture_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services/audio/audio_system.h"
#include "platform/world/world.h"

namespace pr::game {
namespace {

TEST(GestureLoop, FollowsTheSpeedRestsSilentlyAndStartsOnceUntilStopped) {
    World world;
    AudioSystem& audio = world.audio();
    audio.AddClip("hum", std::vector<float>(4800, 0.5f), 48000);
    audio.mixer().OpenOutput(48000, 1);
    int starts = 0;
    audio.AddSink([&](const SoundStart&) { ++starts; });
    std::vector<float> out(800);
    const auto frame = [&](GestureLoop& loop, float speed) {
        loop.Follow(speed, 1.0f / 60);
        audio.mixer().Mix(out.data(), int(out.size()));
        return out.back();
    };

    GestureLoop loop("hum");
    EXPECT_FLOAT_EQ(frame(loop, 0), 0);
    EXPECT_FALSE(loop.playing());
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(frame(loop, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(frame(loop, 1.0f), 0.5f);
    const float oneStill = frame(loop, 0);
    EXPECT_GT(oneStill, 0.3f);  // one still frame is not a gap
    EXPECT_LT(oneStill, 0.5f);
    for (int i = 0; i < int(GestureLoop::kReleaseSeconds * 60) + 1; ++i) frame(loop, 0);
    EXPECT_FLOAT_EQ(frame(loop, 0), 0);  // resting: silent
    EXPECT_TRUE(loop.playing());
    EXPECT_FLOAT_EQ(frame(loop, 2.0f), 0.5f);  // moving again, at most full level
    EXPECT_EQ(starts, 1);

    loop.Stop();
    EXPECT_FALSE(loop.playing());
    frame(loop, 0);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
    loop.Stop();
    loop.Hold();
    EXPECT_EQ(starts, 2);
    audio.mixer().Mix(out.data(), int(out.size()));
    EXPECT_FLOAT_EQ(out.back(), 0.5f);  // held at full level
}

}  // namespace
}  // namespace pr::game
