// The world's sounds on the game thread: clips by name, starts reported to sinks, unknown names,
// handles, and the Sound:: functions of the running world.

#include "platform/services/audio/audio_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/core/log.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
// Checks that sounds are started by clip name and that sinks hear of those starts, each test on a
// fresh World of its own. Clips go in through AddClip, Play or Loop looks them up, and registered
// sinks are called before the start returns. Whether a handle comes back depends on the mixer's
// output having been opened first.
WorldSettings Quiet() {
    return pr::testing::QuietWorldSettings("audio_system");
}
}  // namespace

TEST(AudioSystem, StartsAreReportedToSinksWithOrWithoutAnOutput) {
    World world(Quiet());
    AudioSystem& audio = world.audio();
    audio.AddClip("tick", std::vector<float>(10, 0.5f), 44100);
    std::vector<std::string> seen;
    const int id = audio.AddSink([&](const SoundStart& s) {
        // std::to_string prints six decimals, so a pitch of 1.5f is recorded as "1.500000".
        seen.push_back(std::string(s.name) + (s.loop ? " loop " : " once ") +
                       std::to_string(s.pitch));
    });
    EXPECT_FALSE(audio.Play("tick", 1, 1.5f));  // no device: nothing sounds, the start still counts
    audio.mixer().OpenOutput(48000, 2);
    SoundHandle h = audio.Loop("tick");
    EXPECT_TRUE(h);
    audio.Stop(h);
    EXPECT_FALSE(h);
    audio.RemoveSink(id);
    // This start comes after RemoveSink, so a third entry in seen would mean the sink was still
    // being called.
    audio.Play("tick");
    EXPECT_EQ(seen, (std::vector<std::string>{"tick once 1.500000", "tick loop 1.000000"}));
}

TEST(AudioSystem, ANewerClipOfTheSameNameTakesOverAndTheOldOneStaysReadable) {
    World world(Quiet());
    const SoundClip& old = world.audio().AddClip("a", {0.1f}, 44100);
    // The reference old is read after this second AddClip, so adding a clip must not move or free
    // earlier ones.
    const SoundClip& fresh = world.audio().AddClip("a", {0.2f, 0.3f}, 22050);
    EXPECT_EQ(world.audio().Find("a"), &fresh);
    EXPECT_EQ(old.samples.size(), 1u);
    EXPECT_EQ(world.audio().Find("b"), nullptr);
}

TEST(AudioSystem, AnUnknownNameIsOneErrorAndStartsNothing) {
    World world(Quiet());
    LogCapture log(world.log());
    int starts = 0;
    world.audio().AddSink([&](const SoundStart&) { ++starts; });
    world.audio().mixer().OpenOutput(48000, 1);
    EXPECT_FALSE(Sound::Play("nope"));
    EXPECT_FALSE(Sound::Loop("nope"));
    EXPECT_EQ(starts, 0);
    // Two failed starts of the same name leave one entry: the second is not logged again.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, "No sound named \"nope\"");
}
