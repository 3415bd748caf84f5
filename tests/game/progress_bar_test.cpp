// The HUD progress bar: it knows its slider before anyone writes to it, and hiding or showing it
// never touches the value.

#include <gtest/gtest.h>

#include "fixtures/game_stack.h"
#include "fixtures/test_world.h"
#include "level_fixture.h"

namespace pr::game::testing {
namespace {

class ProgressBarTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
    }
    ProgressBar& bar() { return *Get("Canvas/progressBar").GetComponent<ProgressBar>(); }
    Slider& slider() { return *Get("Canvas/progressBar").GetComponent<Slider>(); }
};

TEST_F(ProgressBarTest, HiddenAtTheFirstFrameAndStaysShownOnceEnabled) {
    EXPECT_FALSE(bar().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(slider().value(), 0);
    // Its start-up ran before the controller hid it, so no late start-up hides it mid-phase.
    bar().EnableProgressBar();
    Frames(3);
    EXPECT_TRUE(bar().gameObject().activeSelf());
}

TEST_F(ProgressBarTest, ValueAndVisibilityAreIndependent) {
    struct Step {
        const char* what;
        void (*act)(ProgressBar&);
        bool shown;
        float value;
    };
    const Step steps[] = {
        {"update while hidden", [](ProgressBar& b) { b.UpdateProgressBar(0.5f); }, false, 0.5f},
        {"enable", [](ProgressBar& b) { b.EnableProgressBar(); }, true, 0.5f},
        {"enable again", [](ProgressBar& b) { b.EnableProgressBar(); }, true, 0.5f},
        {"reset", [](ProgressBar& b) { b.ResetProgressBar(); }, true, 0.0f},
        {"update", [](ProgressBar& b) { b.UpdateProgressBar(0.75f); }, true, 0.75f},
        {"disable", [](ProgressBar& b) { b.DisableProgressBar(); }, false, 0.75f},
    };
    for (const Step& s : steps) {
        s.act(bar());
        Frame();
        EXPECT_EQ(bar().gameObject().activeSelf(), s.shown) << s.what;
        EXPECT_FLOAT_EQ(slider().value(), s.value) << s.what;
        EXPECT_FLOAT_EQ(bar().value(), s.value) << s.what;
    }
}

TEST(ProgressBarOrder, StartsUpBeforeTheLevelController) {
    TypeRegistry types;
    pr::testing::RegisterWholeGame(types);
    const TypeInfo* bar = types.Find("ProgressBar");
    const TypeInfo* level = types.Find("MainManager");
    ASSERT_TRUE(bar && level);
    EXPECT_LT(bar->executionOrder, level->executionOrder);
}

TEST(ProgressBarInactive, WritesItsSliderEvenWithoutAStartUp) {
    World world(pr::testing::QuietWorldSettings("bar_test"));
    pr::testing::RegisterWholeGame(world.types());
    GameObject& o = world.CreateObject("Bar");
    o.SetActive(false);
    Slider& slider = o.AddComponent<Slider>();
    ProgressBar& bar = o.AddComponent<ProgressBar>();
    bar.UpdateProgressBar(0.3f);
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
}

}  // namespace
}  // namespace pr::game::testing
