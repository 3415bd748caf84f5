// Gestures from the pointer's frames: a press to its release, tap or drag by the pointer's
// path, the phase the press began in, and whether anything of the level moved on meanwhile.

#include "app/trace/gesture_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/input.h"

namespace pr::app {
namespace {

using game::LevelPhase;
using game::LevelProgress;

// Feeds frames to a tracker: each with the pointer held or not, where, and the level after it.
struct Feed {
    GestureTracker tracker;
    InputState input;
    double time = 0;
    std::optional<Gesture> Frame(bool held, Vector2 at, const LevelProgress& level,
                                 bool clicked = false) {
        input.SetPointer(at);
        input.SetButton(0, held);
        input.Latch();
        time += 0.02;
        return tracker.Frame(input, time, level, clicked);
    }
};

TEST(GestureTracker, ATapOrADragByThePointersWholePath) {
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Strip;
    EXPECT_FALSE(f.Frame(false, {0, 0}, level));
    EXPECT_FALSE(f.Frame(true, {100, 100}, level));
    std::optional<Gesture> g = f.Frame(false, {103, 104}, level);  // 5 px: a tap
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->tap);
    EXPECT_FLOAT_EQ(g->distance, 5);
    EXPECT_NEAR(g->duration, 0.02, 1e-9);
    EXPECT_EQ(g->from, Vector2(100, 100));
    EXPECT_EQ(g->to, Vector2(103, 104));
    EXPECT_EQ(g->phase, LevelPhase::Strip);

    // Up 30 and back down ends where it began, yet travelled 60.
    f.Frame(true, {0, 0}, level);
    f.Frame(true, {0, 30}, level);
    g = f.Frame(false, {0, 0}, level);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->tap);
    EXPECT_FLOAT_EQ(g->distance, 60);
    EXPECT_NEAR(g->duration, 0.04, 1e-9);
}

TEST(GestureTracker, ThePhaseIsTheOneBeforeThePressFrameChangedIt) {
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Pull;
    f.Frame(false, {0, 0}, level);
    level.phase = LevelPhase::Clean;  // the tenth tap pulls the pipe off in its press frame
    level.pulls = 10;
    f.Frame(true, {0, 0}, level);
    const std::optional<Gesture> g = f.Frame(false, {0, 0}, level);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->phase, LevelPhase::Pull);
    EXPECT_TRUE(g->counted);
}

TEST(GestureTracker, CountedWhenTheLevelMovedOnDuringIt) {
    struct Case {
        const char* what;
        std::function<void(LevelProgress&)> change;
        bool clicked;
        bool counted;
    } cases[] = {
        {"nothing changed", [](LevelProgress&) {}, false, false},
        {"a tap the pull took", [](LevelProgress& l) { ++l.pulls; }, false, true},
        {"a step validated", [](LevelProgress& l) { ++l.steps; }, false, true},
        {"a stroke end", [](LevelProgress& l) { l.strokeEnds += 1; }, false, true},
        {"the peel began", [](LevelProgress& l) { l.peeling = true; }, false, true},
        {"the bar rose", [](LevelProgress& l) { l.bar += 0.01f; }, false, true},
        {"the bar fell", [](LevelProgress& l) { l.bar -= 0.01f; }, false, false},
        {"a click taken", [](LevelProgress&) {}, true, true},
        {"a click refused", [](LevelProgress& l) { ++l.clicksRefused; }, true, false},
        {"the bar shown", [](LevelProgress& l) { l.barShown = true; }, false, false},
    };
    for (const Case& c : cases) {
        Feed f;
        LevelProgress level;
        level.phase = LevelPhase::Cut;
        level.bar = 0.5f;
        f.Frame(false, {0, 0}, level);
        f.Frame(true, {0, 0}, level);
        c.change(level);
        f.Frame(true, {0, 50}, level, c.clicked);  // mid-gesture
        const std::optional<Gesture> g = f.Frame(false, {0, 50}, level);
        ASSERT_TRUE(g) << c.what;
        EXPECT_EQ(g->counted, c.counted) << c.what;
    }
}

TEST(GestureTracker, WhatHappenedBeforeThePressIsNotTheGesturesDoing) {
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Peel;
    f.Frame(false, {0, 0}, level);
    level.steps = 4;  // the peeled coating's slide ends with no finger down
    f.Frame(false, {0, 0}, level);
    f.Frame(true, {0, 0}, level);
    const std::optional<Gesture> g = f.Frame(false, {0, 0}, level);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->counted);
}

}  // namespace
}  // namespace pr::app
