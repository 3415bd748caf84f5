// A stop signal is noted for the frame loop, not acted on at once; a second one ends the
// process, and a signal the program was started ignoring stays ignored.

#include "app/stop_signal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace pr::app {
namespace {

// The handlers are installed only over the default disposition, and a test run started in the
// background (`cmd &` in a script) begins with SIGINT ignored: start from the default, as a
// run from a terminal does, and leave the dispositions as they were found.
class StopSignals : public ::testing::Test {
  protected:
    void SetUp() override {
        sigaction(SIGTERM, nullptr, &term_);
        sigaction(SIGINT, nullptr, &interrupt_);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
    void TearDown() override {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
    }

  private:
    struct sigaction term_ {};
    struct sigaction interrupt_ {};
};

TEST_F(StopSignals, TheFirstIsNotedTheSecondEndsTheProcess) {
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
TEST_F(StopSignals, AnIgnoredSignalStaysIgnored) {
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
