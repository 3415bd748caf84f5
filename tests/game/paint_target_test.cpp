// The paint's target in the real game scene: at each press of painting a line 0.44 of the
// screen's height above the press (where the drag completes), kept after the release; a note
// to start lower where that height is off the screen; both gone once the paint is done.

#include "game/paint_target.h"

#include <gtest/gtest.h>

#include "game/level_fixture.h"

namespace pr::game::testing {
namespace {

class PaintTargetTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
        level().OnAnimationPaintNewSwipIn();  // painting takes the pointer
    }
    void Press(float y) {
        world->input().SetPointer({270, y});
        world->input().SetButton(0, true);
        Frame();
    }
    void DragTo(float y) {
        world->input().SetPointer({270, y});
        Frame();
    }
    void Release() {
        world->input().SetButton(0, false);
        Frame();
    }
    GameObject& line() { return Get("Canvas/paintTarget"); }
    GameObject& note() { return Get("Canvas/paintStartLower"); }
};

TEST_F(PaintTargetTest, ALineWhereTheDragCompletesKeptAfterAShortSwipe) {
    EXPECT_FALSE(line().activeSelf());
    Press(200);
    ASSERT_TRUE(line().activeSelf());
    EXPECT_FALSE(note().activeSelf());
    // 960 points high: 200 + 0.44 x 960 = 622.4 on the screen, 142.4 above the canvas's centre.
    EXPECT_NEAR(line().transform().localPosition().y, 142.4f, 0.01f);
    DragTo(500);  // short of it
    Release();
    EXPECT_TRUE(line().activeSelf()) << "the target stays to show how far the swipe had to go";
    const float bar = level().progressBar->value();
    EXPECT_NEAR(bar, 300.0f / 422.4f, 0.01f);

    Press(100);  // a new press starts from nothing: the bar falls back on its first held frame
    EXPECT_NEAR(line().transform().localPosition().y, 42.4f, 0.01f);
    DragTo(110);
    EXPECT_LT(level().progressBar->value(), 0.05f);
    DragTo(530);  // 430 points up: done
    EXPECT_FALSE(level().state().painting);
    Frame();
    EXPECT_FALSE(line().activeSelf());
    EXPECT_FALSE(note().activeSelf());
    Release();
    Press(100);
    EXPECT_FALSE(line().activeSelf()) << "nothing after the paint is done";
}

TEST_F(PaintTargetTest, WhereTheHeightIsOffTheScreenItSaysToStartLower) {
    Press(700);  // 700 + 422.4 is above the screen's 960
    EXPECT_FALSE(line().activeSelf());
    EXPECT_TRUE(note().activeSelf());
    Release();
    Press(300);
    EXPECT_TRUE(line().activeSelf());
    EXPECT_FALSE(note().activeSelf());
}

}  // namespace
}  // namespace pr::game::testing
