// Game time: the fixed physics step.

#include "platform/time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/world.h"
#include "test_dirs.h"

using namespace pr;

// Sets the fixed step through the static Time calls, which act on the world made current first.
TEST(Time, TheFixedStepIsSettableAndIgnoresNonsense) {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = pr::testing::TestDataDirectory("time_test");
    World world(s);
    world.MakeCurrent();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // NaN needs its own case, since every ordered comparison with it is false.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) Time::SetFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}
