// Dynamic resolution's policy, fed by a model machine whose frame at scale s costs
// fixed + perPixel·s² milliseconds (a frame's wall time also advances the clock), so that what a
// player would see over some seconds can be read off: the scale it settles on, how often it
// changes, and that it never changes twice within half a second.

#include "platform/render/dynamic_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace pr;

namespace {

struct Change {
    double at;
    float scale;
};

struct Played {
    std::vector<Change> changes;
    float last = 1;
};

// Frames of a model machine for `seconds`; `cost(s, t)` is the frame's cost in ms at scale s
// and time t. Frames are paced at 60 a second unless they take longer.
Played Play(DynamicResolution& d, double seconds, const std::function<double(float, double)>& cost,
            double start = 0) {
    Played run;
    float s = d.scale();
    for (double t = start; t < start + seconds;) {
        const double ms = cost(s, t);
        t += std::max(ms, 1000.0 / 60.0) / 1000.0;
        const float next = d.Update(ms, t);
        if (next != s) run.changes.push_back({t, next});
        s = next;
    }
    run.last = s;
    return run;
}

std::function<double(float, double)> Machine(double fixed, double perPixel) {
    return [=](float s, double) { return fixed + perPixel * double(s) * double(s); };
}

void ExpectHeld(const Played& run, double hold) {
    for (size_t i = 1; i < run.changes.size(); ++i)
        EXPECT_GE(run.changes[i].at - run.changes[i - 1].at, hold - 1e-9) << "change " << i;
}

}  // namespace

TEST(DynamicResolution, SettlesOnceOnAScaleThatFitsAndStaysThere) {
    struct Case {
        const char* what;
        double fixed, perPixel;
        float settled;  // the scale it ends on
        size_t changes;
    };
    const Case cases[] = {
        {"fits at full size", 1, 9, 1.0f, 0},
        {"the band's top: just fits", 1, 13.5, 1.0f, 0},
        {"over budget: one drop", 0.5, 19.5, 0.75f, 1},
        {"far over budget: down to the floor", 2, 150, 0.5f, 1},
    };
    for (const Case& c : cases) {
        DynamicResolution d;
        const Played run = Play(d, 30, Machine(c.fixed, c.perPixel));
        EXPECT_FLOAT_EQ(run.last, c.settled) << c.what;
        EXPECT_EQ(run.changes.size(), c.changes) << c.what;
        EXPECT_GE(d.scale(), d.floor()) << c.what;
        ExpectHeld(run, 0.5);
    }
}

TEST(DynamicResolution, RisesAgainWhenThereIsRoomAndDropsWhenTheLoadComesBack) {
    DynamicResolution d;
    // A heavy scene, then a light one, then the heavy one again.
    const auto heavy = Machine(1, 24), light = Machine(0.5, 4);
    const Played first = Play(d, 5, heavy);
    EXPECT_LT(first.last, 1.0f);
    const Played lighter = Play(d, 5, light, 5);
    EXPECT_FLOAT_EQ(lighter.last, 1.0f);
    EXPECT_EQ(lighter.changes.size(), 1u) << "straight back to full size, in one change";
    const Played again = Play(d, 5, heavy, 10);
    EXPECT_FLOAT_EQ(again.last, first.last);
}

TEST(DynamicResolution, ACostTheModelCannotForeseeDoesNotMakeThePictureBreathe) {
    // A cliff (the frame's working set leaves the cache above 0.65): a rise the model thinks
    // fits does not, and has to be taken back.
    DynamicResolution d;
    const Played run = Play(d, 120, [](float s, double) { return s < 0.68f ? 6.0 : 20.0; });
    ExpectHeld(run, 0.5);
    EXPECT_FLOAT_EQ(run.last, 0.65f);
    // Settled within a few seconds; after that only one-step tries of the scale above, each
    // taken back at once and each further from the last (4, 8, 16, 32 s).
    size_t later = 0;
    float before = run.changes.empty() ? 1.0f : run.changes.front().scale;
    for (const Change& c : run.changes) {
        if (c.at > 5) {
            ++later;
            EXPECT_NEAR(std::fabs(c.scale - before), DynamicResolution::kStep, 1e-4) << c.at;
        }
        before = c.scale;
    }
    EXPECT_LE(later, 8u);
}

TEST(DynamicResolution, OneSlowFrameOrAnUnsteadyClockChangesNothing) {
    DynamicResolution d;
    // Mostly 10 ms with a 200 ms hitch every two seconds (a scene load, the OS), and jitter.
    int frame = 0;
    const Played run = Play(d, 20, [&](float, double) {
        ++frame;
        if (frame % 120 == 0) return 200.0;
        return 9.0 + double(frame % 5) * 0.5;
    });
    EXPECT_TRUE(run.changes.empty());
    // A scene's first frames (its textures, its texts) forgotten as it arrives: however slow,
    // they change nothing.
    DynamicResolution fresh;
    double t = 0;
    for (int i = 0; i < 300; ++i, t += 1.0 / 60) {
        if (i % 60 == 0) fresh.Forget();
        EXPECT_FLOAT_EQ(fresh.Update(i % 60 < 3 ? 400.0 : 8.0, t), 1.0f) << i;
    }
}

TEST(DynamicResolution, BadTimesAndAFloorOffTheStepsAreTakenSafely) {
    DynamicResolution::Settings s;
    s.floor = 0.33f;  // not a multiple of a step: the least scale is the step above it
    DynamicResolution d(s);
    const Played run = Play(d, 20, [](float, double) { return 1000.0; });
    EXPECT_FLOAT_EQ(run.last, 0.35f);
    DynamicResolution odd;
    for (int i = 0; i < 200; ++i) odd.Update(i % 2 ? NAN : -5.0, i * 0.1);
    EXPECT_FLOAT_EQ(odd.scale(), 1.0f);
}
