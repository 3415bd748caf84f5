// Game time: the fixed physics step.

#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

TEST(Time, TheFixedStepIsSettableAndIgnoresNonsense) {
    World world(pr::testing::QuietWorldSettings("time_test"));
    // Time's functions take no world argument; they act on the current one.
    world.MakeCurrent();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // The step stays at the 0.01 set above; a refused value does not bring back the default 0.02.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) Time::SetFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}
