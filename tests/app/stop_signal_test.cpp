// A stop signal is noted for the frame loop, not acted on at once; a second one ends the
// process, and a signal the program was started ignoring stays ignored.

#include "app/stop_signal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace pr::app {
namespace {

TEST(StopSignal, TheFirstIsNotedTheSecondEndsTheProcess) {
    ResetStopSignal();
    EXPECT_EQ(StopSignal(), 0);
    std::raise(SIGTERM);
    EXPECT_EQ(StopSignal(), SIGTERM);
    EXPECT_STREQ(StopSignalName(StopSignal()), "SIGTERM");
#if GTEST_HAS_DEATH_TEST  // none under node (the web build)
    EXPECT_EXIT(std::raise(SIGINT), ::testing::KilledBySignal(SIGINT), "");
#endif
    ResetStopSignal();
    std::raise(SIGINT);
    EXPECT_EQ(StopSignal(), SIGINT);
    ResetStopSignal();
}

#if GTEST_HAS_DEATH_TEST
TEST(StopSignal, AnIgnoredSignalStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGINT, SIG_IGN);
            ResetStopSignal();
            std::raise(SIGINT);
            std::exit(StopSignal() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace pr::app
