// The completion screen's key-driven celebration.

#include "game/completed.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace pr::game::testing {
namespace {

class CompletedTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
    }
};

TEST_F(CompletedTest, HoldingCStartsARiseOfBothPropsEveryFrame) {
    GameObject& a = Get("Canvas/propUI");
    const Vector3 a0 = a.transform().position();
    EXPECT_FALSE(Get("CompletedFx/Confetti").activeSelf());
    Seconds(0.5f);  // the start button's slide is over
    const size_t idle = world->routines().RunningCount();

    world->input().SetKey(Key::C, true);
    Frames(3);
    world->input().SetKey(Key::C, false);
    // three frames held: six rises, three for each prop, all still running
    EXPECT_EQ(world->routines().RunningCount(), idle + 6);
    EXPECT_TRUE(Get("CompletedFx/Confetti").activeSelf());
    EXPECT_TRUE(Get("Canvas/CompletedText").activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(world->routines().RunningCount(), idle);
    // Each rise ends 300 above where the prop was when it started; the last one wins.
    EXPECT_GT(a.transform().position().y - a0.y, 300);
}

TEST_F(CompletedTest, NothingHappensWithoutTheKey) {
    const Vector3 a0 = Get("Canvas/propUI").transform().position();
    Frames(10);
    EXPECT_EQ(Get("Canvas/propUI").transform().position(), a0);
    EXPECT_FALSE(Get("CompletedFx/Confetti").activeSelf());
}

}  // namespace
}  // namespace pr::game::testing
