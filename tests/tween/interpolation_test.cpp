// The float tween and, through it, the timing of the standard tween routine.

#include "tween/interpolation.h"

#include <vector>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using tween_test::TweenWorld;

namespace {

struct Recorder {
    std::vector<float> values;
    int completions = 0;
    PlindoUtilities::ValueCallback Callback() {
        return [this](float v) { values.push_back(v); };
    }
    PlindoUtilities::CompletionAction Done() {
        return [this] { ++completions; };
    }
};

class TweenFloat : public TweenWorld {};

TEST_F(TweenFloat, FrameByFrameFromZeroToTen) {
    Begin(0.25f);
    Recorder rec;
    Plindo::Interp(rec.Callback(), 0, 10, 1, 0, rec.Done());
    struct Row {
        size_t valueCount;
        float last;
        int completions;
    };
    // Row 0 is the state right after the call, row n after the n-th frame.
    const Row rows[] = {{1, 2.5f, 0}, {2, 5, 0}, {3, 7.5f, 0}, {4, 10, 0}, {4, 10, 1}, {4, 10, 1}};
    for (size_t frame = 0; frame < std::size(rows); ++frame) {
        if (frame > 0) Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(rec.values.size(), rows[frame].valueCount);
        EXPECT_FLOAT_EQ(rec.values.back(), rows[frame].last);
        EXPECT_EQ(rec.completions, rows[frame].completions);
    }
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

// Durations that are not positive reach the end at the first step, whatever the frame time.
TEST_F(TweenFloat, NonPositiveDurationEndsAtTheFirstStep) {
    struct Case {
        const char* name;
        float frameTime;
        float duration;
    };
    const Case cases[] = {{"zero", 0.25f, 0},
                          {"zero in a frame of zero time", 0, 0},
                          {"negative", 0.25f, -1},
                          {"not a number", 0.25f, std::nanf("")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.frameTime);
        Recorder rec;
        Plindo::Interp(rec.Callback(), 0, 10, c.duration, 0, rec.Done());
        ASSERT_EQ(rec.values.size(), 1u);
        EXPECT_FLOAT_EQ(rec.values[0], 10);
        EXPECT_EQ(rec.completions, 0);
        Frame();
        EXPECT_EQ(rec.completions, 1);
        EXPECT_EQ(rec.values.size(), 1u);
    }
}

TEST_F(TweenFloat, DelayWritesNothingThenStartsOneStepIn) {
    Begin(0.25f);
    Recorder rec;
    Plindo::Interp(rec.Callback(), 0, 10, 1, 0.5f, rec.Done());
    EXPECT_TRUE(rec.values.empty());
    Frame();  // a quarter of the delay to go
    EXPECT_TRUE(rec.values.empty());
    Frame();  // the delay is over: first step
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_FLOAT_EQ(rec.values[0], 2.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(rec.values.back(), 10);
    EXPECT_EQ(rec.completions, 0);
    Frame();
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweenFloat, AbsentCompletionActionIsSkipped) {
    Begin(0.5f);
    Recorder rec;
    Plindo::Interp(rec.Callback(), 1, 2, 1);
    Frames(3);
    EXPECT_EQ(rec.values, (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenFloat, MissingCallbackFailsAtItsFirstStepWithoutCompleting) {
    Begin(0.25f);
    int completions = 0;
    Plindo::Interp({}, 0, 10, 1, 0.25f, [&] { ++completions; });
    EXPECT_EQ(Errors(), 0u);  // nothing runs during the delay
    Frames(3);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

TEST_F(TweenFloat, ExecuteGivesAFreshRoutineEachTime) {
    Begin(0.25f);
    Recorder rec;
    PlindoUtilities::Float::Interpolation op(0, 1, 0.5f, 0, rec.Callback());
    op.startValue = 0.5f;
    RoutineHost::Instance().StartRoutine(op.Execute());
    RoutineHost::Instance().StartRoutine(op.Execute());
    EXPECT_EQ(rec.values, (std::vector<float>{0.75f, 0.75f}));
}

}  // namespace
