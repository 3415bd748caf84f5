// The gesture rule: a press to its release, tap or drag by the pointer's path, the phase the
// press began in, whether anything of the level moved on meanwhile, how much of the bar it
// raised, and HUD taps kept apart from the level's tries.

#include "game/gesture_rule.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/input.h"

namespace pr::game {
namespace {

// Feeds frames to a rule: each with the pointer held or not, where, and the level after it.
struct Feed {
    GestureRule rule;
    InputState input;
    double time = 0;
    std::optional<Gesture> Frame(bool held, Vector2 at, const LevelProgress& level,
                                 bool otherClick = false) {
        input.SetPointer(at);
        input.SetButton(0, held);
        input.Latch();
        time += 0.02;
        return rule.Frame(input, time, level, otherClick);
    }
    // A press, frames held with the bar at each of `bars` in turn, and the release; with
    // `endsCut` the cut's clip ends in the last held frame.
    std::optional<Gesture> Drag(LevelProgress& level, std::initializer_list<float> bars,
                                bool endsCut = false) {
        Frame(true, {0, 0}, level);
        float y = 0;
        for (float b : bars) {
            level.bar = b;
            if (b == *(bars.end() - 1)) level.cutDone = endsCut;
            Frame(true, {0, y += 20}, level);
        }
        return Frame(false, {0, y}, level);
    }
};

TEST(GestureRule, ATapOrADragByThePointersWholePath) {
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Strip;
    EXPECT_FALSE(f.Frame(false, {0, 0}, level));
    EXPECT_FALSE(f.Frame(true, {100, 100}, level));
    std::optional<Gesture> g = f.Frame(false, {103, 104}, level);  // 5 px: a tap
    ASSERT_TRUE(g);
    EXPECT_EQ(g->type, GestureType::Tap);
    EXPECT_FLOAT_EQ(g->distance, 5);
    EXPECT_NEAR(g->duration, 0.02, 1e-9);
    EXPECT_EQ(g->from, Vector2(100, 100));
    EXPECT_EQ(g->to, Vector2(103, 104));
    EXPECT_EQ(g->phase, LevelPhase::Strip);
    EXPECT_TRUE(g->wasted());

    // Up 30 and back down ends where it began, yet travelled 60.
    f.Frame(true, {0, 0}, level);
    f.Frame(true, {0, 30}, level);
    g = f.Frame(false, {0, 0}, level);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->type, GestureType::Drag);
    EXPECT_FLOAT_EQ(g->distance, 60);
    EXPECT_NEAR(g->duration, 0.04, 1e-9);
}

TEST(GestureRule, ThePhaseIsTheOneBeforeThePressFrameChangedIt) {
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

TEST(GestureRule, CountedWhenTheLevelMovedOnDuringIt) {
    struct Case {
        const char* what;
        std::function<void(LevelProgress&)> change;
        bool otherClick;
        bool counted;
        GestureType type;
    } cases[] = {
        {"nothing changed", [](LevelProgress&) {}, false, false, GestureType::Drag},
        {"a tap the pull took", [](LevelProgress& l) { ++l.pulls; }, false, true,
         GestureType::Drag},
        {"a step validated", [](LevelProgress& l) { ++l.steps; }, false, true, GestureType::Drag},
        {"a stroke end", [](LevelProgress& l) { l.strokeEnds += 1; }, false, true,
         GestureType::Drag},
        {"the peel began", [](LevelProgress& l) { l.peeling = true; }, false, true,
         GestureType::Drag},
        {"the bar rose", [](LevelProgress& l) { l.bar += 0.01f; }, false, true, GestureType::Drag},
        {"the bar fell", [](LevelProgress& l) { l.bar -= 0.01f; }, false, false, GestureType::Drag},
        {"the level took a click", [](LevelProgress& l) { ++l.clicksTaken; }, true, true,
         GestureType::Drag},
        {"the level refused a click", [](LevelProgress& l) { ++l.clicksRefused; }, true, false,
         GestureType::Drag},
        {"another scene's button took a click", [](LevelProgress&) {}, true, true,
         GestureType::Drag},
        {"a HUD control took the click", [](LevelProgress& l) { ++l.hudClicks; }, true, false,
         GestureType::Hud},
        {"a HUD click and a stroke end",
         [](LevelProgress& l) {
             ++l.hudClicks;
             l.strokeEnds += 1;
         },
         true, true, GestureType::Drag},
        {"the bar shown", [](LevelProgress& l) { l.barShown = true; }, false, false,
         GestureType::Drag},
    };
    for (const Case& c : cases) {
        Feed f;
        LevelProgress level;
        level.phase = LevelPhase::Cut;
        level.bar = 0.5f;
        f.Frame(false, {0, 0}, level);
        f.Frame(true, {0, 0}, level);
        c.change(level);
        f.Frame(true, {0, 50}, level, c.otherClick);  // mid-gesture
        const std::optional<Gesture> g = f.Frame(false, {0, 50}, level);
        ASSERT_TRUE(g) << c.what;
        EXPECT_EQ(g->counted, c.counted) << c.what;
        EXPECT_EQ(g->type, c.type) << c.what;
        EXPECT_EQ(g->wasted(), !c.counted && c.type != GestureType::Hud) << c.what;
    }
}

TEST(GestureRule, WhatHappenedBeforeThePressIsNotTheGesturesDoing) {
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Peel;
    f.Frame(false, {0, 0}, level);
    level.steps = 4;  // the peeled coating's slide ends with no finger down
    ++level.hudClicks;
    f.Frame(false, {0, 0}, level);
    f.Frame(true, {0, 0}, level);
    const std::optional<Gesture> g = f.Frame(false, {0, 0}, level);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->counted);
    EXPECT_EQ(g->type, GestureType::Tap);
}

TEST(GestureRule, MovedIsTheMostTheBarRoseAndAShortPaintPressIsWasted) {
    struct Case {
        const char* what;
        LevelPhase phase;
        float barBefore;
        std::initializer_list<float> bars;  // the bar on each held frame
        float moved;
        bool counted;
        bool endsCut = false;
    } cases[] = {
        {"a partial cut", LevelPhase::Cut, 0.1f, {0.2f, 0.35f, 0.5f}, 0.4f, true},
        {"a cut held still", LevelPhase::Cut, 0.5f, {0.5f, 0.5f}, 0, false},
        {"the brush's last stroke end", LevelPhase::Strip, 0.75f, {0.75f, 1}, 0.25f, true},
        {"a paint press that falls short", LevelPhase::Paint, 0, {0.3f, 0.71f}, 0.71f, false},
        // A press measures from its own start: the last one's 0.71 is no part of it.
        {"a paint press after a short one", LevelPhase::Paint, 0.71f, {0.04f, 0.5f, 1}, 1, true},
        {"a short one again", LevelPhase::Paint, 0.71f, {0.04f, 0.71f}, 0.71f, false},
        // The cut's bar never shows 1: the drag that ends the cut moved it the rest of the way.
        {"the cut's last drag", LevelPhase::Cut, 0.5f, {0.9f, 0.95f}, 0.5f, true, true},
        {"a paint press up then back down", LevelPhase::Paint, 0, {0.8f, 0.2f}, 0.8f, false},
        {"a paint press the wrong way", LevelPhase::Paint, 0.4f, {0, 0}, 0, false},
        // A tap leaves the last press's bar as it stood: it raised nothing.
        {"a paint tap", LevelPhase::Paint, 0.43f, {0.43f}, 0, false},
    };
    for (const Case& c : cases) {
        Feed f;
        LevelProgress level;
        level.phase = c.phase;
        level.bar = c.barBefore;
        level.barShown = true;
        f.Frame(false, {0, 0}, level);
        const std::optional<Gesture> g = f.Drag(level, c.bars, c.endsCut);
        ASSERT_TRUE(g) << c.what;
        EXPECT_NEAR(g->moved, c.moved, 1e-6) << c.what;
        EXPECT_EQ(g->counted, c.counted) << c.what;
    }
}

TEST(GestureRule, AHudTapInThePaintIsNoTry) {
    // The sound button tapped after a short paint press: the level sees a press too, but the
    // bar the last press left standing is not this tap's doing.
    Feed f;
    LevelProgress level;
    level.phase = LevelPhase::Paint;
    level.bar = 0.43f;
    level.barShown = true;
    f.Frame(false, {0, 0}, level);
    f.Frame(true, {497, 835}, level);
    ++level.hudClicks;
    const std::optional<Gesture> g = f.Frame(false, {497, 835}, level);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->type, GestureType::Hud);
    EXPECT_FALSE(g->wasted());
    EXPECT_FLOAT_EQ(g->moved, 0);
}

TEST(GestureRule, ATallySumsTheVerdictsOfALevel) {
    GestureTally tally;
    Gesture g;
    g.counted = true;
    tally.Add(g);
    g.counted = false;
    tally.Add(g);
    g.type = GestureType::Hud;
    tally.Add(g);
    EXPECT_EQ(tally.counted, 1);
    EXPECT_EQ(tally.wasted, 1);
    EXPECT_EQ(tally.hud, 1);
    EXPECT_STREQ(GestureTypeName(GestureType::Hud), "hud");
    EXPECT_STREQ(GestureTypeName(GestureType::Drag), "drag");
    EXPECT_STREQ(GestureTypeName(GestureType::Tap), "tap");
}

}  // namespace
}  // namespace pr::game
