// The level controller on the real game scene, for what play scripts cannot reach: calls the
// level makes on itself and events its clips send only once.

#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"

namespace pr::game::testing {
namespace {

using Access = MainManagerTestAccess;

class MainManagerTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
    }
    bool Active(const char* path) { return Get(path).activeInHierarchy(); }
    bool Interactable(const char* name) {
        return Get(std::string("Canvas/toolsBar/") + name).GetComponent<Button>()->interactable;
    }
};

TEST_F(MainManagerTest, StartUpClearsEveryPhaseAndShowsOnlyTheStartButton) {
    const MainManager::State s = level().state();
    EXPECT_FALSE(s.pulling || s.cleaning || s.paintStripping || s.cutting || s.stripping ||
                 s.painting || s.currentlyStripping || s.brushStripStart || s.knifeCutStart);
    EXPECT_TRUE(s.toggleButtonStart);
    EXPECT_EQ(s.currentStep, 0);
    EXPECT_EQ(s.canvasSize, (Vector3{540, 960, 0}));
    EXPECT_TRUE(logs->Contains("960", LogLevel::Info));
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
    EXPECT_EQ(logs->Count(LogLevel::Warning), 0u);
}

TEST_F(MainManagerTest, SixValidationsShowTheFiveMarkersInOrderAndCountSix) {
    const char* markers[] = {"step1", "step2", "step3", "step4", "step5"};
    for (int call = 1; call <= 6; ++call) {
        Access::ValidCurrentStep(level());
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(Get(markers[m]).activeSelf(), m < call) << "after call " << call;
    }
    EXPECT_EQ(level().state().currentStep, 6);
}

TEST_F(MainManagerTest, TwoBrushTogglesLeaveTheBrushAsItWas) {
    GameObject& brush = Get("brushContainer/brush");
    for (bool shownBefore : {false, true}) {
        if (brush.activeSelf() != shownBefore) Access::ToggleBrush(level());
        Access::ToggleBrush(level());
        Access::ToggleBrush(level());
        EXPECT_EQ(brush.activeSelf(), shownBefore);
        EXPECT_EQ(level().state().toggleBrush, shownBefore);
    }
}

TEST_F(MainManagerTest, SwipeOutBeforeItsPhaseAndSecondSwipeInChangeNothing) {
    // A tool's swipe-out event before its phase has begun does nothing.
    const MainManager::State before = level().state();
    level().OnAnimationStripSwipOutComplete();
    level().OnAnimationKnifeSwipeOutComplete();
    EXPECT_EQ(level().state(), before);
    EXPECT_FALSE(Active("step1"));

    // The second swipe-in of a phase does not start it again.
    level().OnAnimationStripSwipInComplete();
    level().OnAnimationStripOnTop();
    const MainManager::State stroking = level().state();
    ASSERT_EQ(stroking.strippingProgress, 1);
    level().OnAnimationStripSwipInComplete();
    EXPECT_EQ(level().state(), stroking);

    level().OnAnimationKnifeSwipeInComplete();
    const MainManager::State cutting = level().state();
    Get("Canvas/progressBar").GetComponent<Slider>()->SetValue(0.4f);
    level().OnAnimationKnifeSwipeInComplete();
    EXPECT_EQ(level().state(), cutting);
    EXPECT_FLOAT_EQ(Get("Canvas/progressBar").GetComponent<Slider>()->value(), 0.4f);
}

TEST_F(MainManagerTest, ToolButtonsFollowTheLevel) {
    struct Case {
        const char* after;
        void (MainManager::*event)();
        bool rip, knife, paint;
    };
    const Case cases[] = {
        {"start-up", nullptr, true, false, false},
        {"brush swipe-out", &MainManager::OnAnimationStripSwipOutComplete, false, true, false},
        {"knife swipe-out", &MainManager::OnAnimationKnifeSwipeOutComplete, false, false, true},
    };
    level().OnAnimationStripSwipInComplete();
    level().OnAnimationKnifeSwipeInComplete();
    for (const Case& c : cases) {
        if (c.event) (level().*c.event)();
        EXPECT_EQ(Interactable("btnToolsRip"), c.rip) << c.after;
        EXPECT_EQ(Interactable("btnToolKnife"), c.knife) << c.after;
        EXPECT_EQ(Interactable("btnToolPaint"), c.paint) << c.after;
    }
}

TEST_F(MainManagerTest, ShowingTheDownHintTwiceSlidesOnceAndHidingAHiddenHintDoesNothing) {
    GameObject& hint = Get("Canvas/arrowTouchHandDown");
    const Vector3 hidden = hint.transform().localPosition();
    Access::HideTouchHandMoveDown(level());
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(hint.transform().localPosition(), hidden);

    Access::ShowTouchHandMoveDown(level());
    Seconds(0.15f);
    Access::ShowTouchHandMoveDown(level());  // a second slide from here would end 0.15 s later
    Seconds(0.17f);
    EXPECT_TRUE(hint.activeSelf());
    const Vector3 display{540 * 3.0f / 8, 960 * 0.3f, 0};
    const Vector3 at = hint.transform().localPosition();
    EXPECT_NEAR(at.x, display.x, 1e-3);
    EXPECT_NEAR(at.y, display.y, 1e-3);
}

TEST_F(MainManagerTest, CompletionShowsThePaintedPipeSpinningAndTheButtonASecondLater) {
    level().OnAnimationPaintNewSwipOut();
    EXPECT_TRUE(logs->Contains("OnAnimationPaintNewSwipOut", LogLevel::Info));
    EXPECT_TRUE(Active("pipePainted"));
    EXPECT_FALSE(Active("pipeRustyWorkPlan"));
    EXPECT_FALSE(Active("pipeBike/pipeRusty"));
    EXPECT_TRUE(Active("particulesFinish"));
    EXPECT_TRUE(Active("step1"));  // the first validation of this level
    EXPECT_FALSE(Active("Canvas/buttonCompleted"));

    // Each 0.5 s turn chains the next: the pipe never comes to rest.
    const Transform& pipe = Get("pipePainted").transform();
    Rotation last = pipe.localRotation();
    for (int sample = 0; sample < 12; ++sample) {
        Seconds(0.2f);
        const Rotation now = pipe.localRotation();
        EXPECT_LT(std::fabs(Rotation::Dot(last, now)), 0.9999f) << "sample " << sample;
        last = now;
        if (sample == 2) {
            EXPECT_FALSE(Active("Canvas/buttonCompleted"));  // 0.6 s
        }
        if (sample == 5) {
            EXPECT_TRUE(Active("Canvas/buttonCompleted"));  // 1.2 s
        }
    }
}

TEST_F(MainManagerTest, PaintingEventInTheMiddleOfTheClipChangesNothing) {
    const MainManager::State before = level().state();
    level().OnAnimationPaintNewPainting();
    EXPECT_EQ(level().state(), before);
}

TEST_F(MainManagerTest, CompletedButtonStartsALevelWithEveryValueAtItsStart) {
    const MainManager::State fresh = level().state();
    level().OnAnimationStripSwipInComplete();
    level().OnAnimationKnifeSwipeInComplete();
    Access::ValidCurrentStep(level());
    Get("Canvas/buttonCompleted").GetComponent<Button>()->Click();
    EXPECT_TRUE(logs->Contains("OnClickBtnCompleted...", LogLevel::Info));
    Frames(2);
    EXPECT_EQ(level().state(), fresh);
    EXPECT_FALSE(Active("step1"));
}

TEST_F(MainManagerTest, ToolClicksDriveTheirControllers) {
    Access::StartPainStrippingObject(level());
    EXPECT_TRUE(Get("brushContainer/brush").GetComponent<Animator>()->GetBool("Start"));
    Access::StartCuttingObject(level());
    EXPECT_TRUE(Active("knife"));
    EXPECT_TRUE(Get("knife").GetComponent<Animator>()->GetBool("Start"));
}

TEST_F(MainManagerTest, TheFocusFollowsTheCameraToTheBikeAndBackWhileTheVolumeHasDepthOfField) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "depth of field on" : "depth of field off");
        SetUp();
        auto* volume = Get("PostProcess").GetComponent<PostProcessVolume>();
        ASSERT_NE(volume, nullptr);
        volume->depthOfField = on;
        const float sceneFocus = volume->focusDistance;
        Access::StartPullingObject(level());
        Seconds(0.9f);
        EXPECT_EQ(volume->focusDistance, sceneFocus) << "not before the camera lands";
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(volume->focusDistance, on ? 2.58f : sceneFocus) << "on the bike";
        Access::StartCleaningObject(level());
        Seconds(1.1f);
        EXPECT_FLOAT_EQ(volume->focusDistance, sceneFocus) << "back on the work plan";
    }
}

}  // namespace
}  // namespace pr::game::testing
