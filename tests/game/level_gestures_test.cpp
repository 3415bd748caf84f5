// The level's own count of its gestures in the real game scene: the taps a level button takes
// count, a tap on nothing is wasted, and the HUD's sound and vibration buttons are neither.

#include "game/level_gestures.h"

#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "platform/components/widgets.h"

namespace pr::game::testing {
namespace {

class LevelGesturesTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
    }
    void Tap(Vector2 at) {
        world->input().SetPointer(at);
        world->input().SetButton(0, true);
        Frame();
        world->input().SetButton(0, false);
        Frame();
    }
    // The centre of a button on the screen.
    Vector2 CentreOf(const std::string& name) {
        GameObject& o = Get(name);
        const UIRect* r = o.GetComponent<UIRect>();
        const Canvas* canvas = nullptr;
        for (const GameObject* a = &o; a && !canvas; a = a->parent())
            canvas = a->GetComponent<Canvas>();
        if (!r || !canvas) throw std::runtime_error(name + " is not on a canvas");
        const UIRect::Rect rect = r->CanvasRect();
        return canvas->CanvasToScreen(rect.min + rect.size * 0.5f);
    }
    const LevelGestures& counter() {
        const LevelGestures* g = world->FindFirst<LevelGestures>();
        if (!g) throw std::runtime_error("no gesture count in the scene");
        return *g;
    }
};

TEST_F(LevelGesturesTest, TheLevelButtonsCountAndTheHudsAreNoTries) {
    Seconds(1);  // PLAY slides in
    Tap({270, 600});
    Tap(CentreOf("VibButton"));
    Tap(CentreOf("SoundButton"));
    ASSERT_TRUE(counter().last());
    EXPECT_EQ(counter().last()->type, GestureType::Hud);
    Tap(CentreOf("buttonStart"));
    EXPECT_EQ(level().state().clicksTaken, 1);
    const GestureTally& t = counter().tally();
    EXPECT_EQ(t.counted, 1);
    EXPECT_EQ(t.wasted, 1);
    EXPECT_EQ(t.hud, 2);
}

}  // namespace
}  // namespace pr::game::testing
