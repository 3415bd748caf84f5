// The level's sounds: each one made, in range and, for the loops, without a seam; the pull's
// pitch; and the gesture loops of the brush and the knife, which start once per stroke, rest
// silently and stop when the stroke ends, the tool is put away or the level goes.

#include "game/level_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/services/audio/audio_system.h"

namespace pr::game::testing {
namespace {

using Access = MainManagerTestAccess;

TEST(LevelSounds, EachSoundIsMadeOnceAudibleInRangeAndTheLoopsHaveNoSeam) {
    World world;
    AddLevelSounds(world.audio());
    const SoundClip* click = world.audio().Find(sounds::kClick);
    AddLevelSounds(world.audio());  // a second level in the same run makes nothing new
    EXPECT_EQ(world.audio().Find(sounds::kClick), click);
    struct Case {
        std::string_view name;
        bool loop;
        float maxSeconds;
    } cases[] = {{sounds::kClick, false, 0.1f},  {sounds::kPull, false, 0.3f},
                 {sounds::kPop, false, 0.6f},    {sounds::kScrub, true, 1},
                 {sounds::kBlade, true, 1},      {sounds::kTear, false, 0.8f},
                 {sounds::kSpray, true, 1},      {sounds::kChime, false, 1},
                 {sounds::kFanfare, false, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const SoundClip* clip = world.audio().Find(c.name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_LE(clip->seconds(), c.maxSeconds);
        float peak = 0, jump = 0;
        for (size_t i = 0; i < clip->samples.size(); ++i) {
            peak = std::max(peak, std::fabs(clip->samples[i]));
            if (i > 0) jump = std::max(jump, std::fabs(clip->samples[i] - clip->samples[i - 1]));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.75f);  // headroom for sounds on top of each other
        if (c.loop) {            // going round is no bigger a step than any inside the sound
            EXPECT_LE(std::fabs(clip->samples.front() - clip->samples.back()), jump);
        } else {  // and a one-shot dies away instead of stopping with a click
            EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
        }
    }
}

TEST(LevelSounds, EachPullTapIsHigherThanTheLastUpToTheTenth) {
    EXPECT_FLOAT_EQ(PullPitch(1), 1);
    for (int tap = 2; tap <= 10; ++tap) EXPECT_GT(PullPitch(tap), PullPitch(tap - 1));
    EXPECT_FLOAT_EQ(PullPitch(10), kTopPullPitch);
    EXPECT_FLOAT_EQ(PullPitch(11), kTopPullPitch);
    for (int step = 2; step <= 5; ++step) EXPECT_GT(ChimePitch(step), ChimePitch(step - 1));
}

class GestureLoopTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
        world->audio().AddSink([this](const SoundStart& s) { started.emplace_back(s.name); });
    }
    long Starts(std::string_view name) {
        return std::count(started.begin(), started.end(), std::string(name));
    }
    void Press(Vector2 at) {
        world->input().SetPointer(at);
        world->input().SetButton(0, true);
        Frame();
    }
    void Drag(float dy, int frames) {
        for (int i = 0; i < frames; ++i) {
            pointer.y += dy;
            world->input().SetPointer(pointer);
            Frame();
        }
    }
    void Release() {
        world->input().SetButton(0, false);
        Frame();
    }
    std::vector<std::string> started;
    Vector2 pointer{270, 300};
};

TEST_F(GestureLoopTest, BrushAndKnifeLoopsStartOncePerStrokeAndStopWithIt) {
    struct Case {
        const char* name;
        std::string_view sound;
        std::function<void(MainManager&)> arm, putAway;
        std::function<bool(const MainManager&)> playing;
        float dy;  // the way that moves the tool
    };
    const Case cases[] = {
        {"brush", sounds::kScrub,
         [](MainManager& m) {
             Access::ToggleBrush(m);
             m.OnAnimationStripSwipInComplete();
         },
         [](MainManager& m) { Access::ToggleBrush(m); }, Access::Scrubbing, 12},
        {"knife", sounds::kBlade,
         [](MainManager& m) {
             Access::StartCuttingObject(m);
             m.OnAnimationKnifeSwipeInComplete();
         },
         [](MainManager& m) { Access::ToggleKnife(m); }, Access::Cutting, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MainManager& m = level();
        c.arm(m);
        Press(pointer);
        Drag(0, 3);
        EXPECT_EQ(Starts(c.sound), 0);  // held still: not a stroke yet
        Drag(-c.dy, 3);
        EXPECT_EQ(Starts(c.sound), 0);  // the wrong way does not move the tool
        Drag(c.dy, 4);
        Drag(0, 10);  // resting mid-stroke: the loop goes quiet but stays
        Drag(c.dy, 4);
        EXPECT_EQ(Starts(c.sound), 1);
        EXPECT_TRUE(c.playing(m));
        Release();
        EXPECT_FALSE(c.playing(m));

        Press(pointer);
        Drag(c.dy, 3);
        EXPECT_EQ(Starts(c.sound), 2);  // a new stroke, a new start
        c.putAway(m);
        EXPECT_FALSE(c.playing(m));

        c.putAway(m);
        Drag(c.dy, 3);
        EXPECT_TRUE(c.playing(m));
        level().gameObject().SetActive(false);  // the level goes: its loops with it
        EXPECT_FALSE(c.playing(m));
        world->input().SetButton(0, false);
    }
}

}  // namespace
}  // namespace pr::game::testing
