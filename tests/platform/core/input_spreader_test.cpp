// The window backend's input spreader: quick taps and key changes spread over frames.

#include "platform/core/input_spreader.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"

using namespace pr;

TEST(InputSpreader, PressAndReleaseInOneFrameReachTwoFrames) {
    InputSpreader s;
    InputState in;
    s.Button(0, true);
    s.Button(0, false);
    s.Apply(in);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    s.Apply(in);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(s.pending(), 0u);
}

TEST(InputSpreader, DifferentInputsChangeInTheSameFrameAndKeepTheirOrder) {
    InputSpreader s;
    InputState in;
    s.KeyChange(Key::Keypad3, true);
    s.Button(0, true);
    s.KeyChange(Key::Keypad3, false);  // waits: Keypad3 already changed this frame
    s.Button(1, true);                 // waits behind it, order is kept
    s.Apply(in);
    in.Latch();
    EXPECT_TRUE(in.GetKeyDown(Key::Keypad3));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(1));
    s.Apply(in);
    in.Latch();
    EXPECT_TRUE(in.GetKeyUp(Key::Keypad3));
    EXPECT_TRUE(in.GetMouseButtonDown(1));
}

TEST(InputSpreader, RepeatsAndOutOfRangeInputsAreIgnored) {
    InputSpreader s;
    s.Button(0, false);  // already up
    s.Button(5, true);
    s.Button(-1, true);
    s.KeyChange(Key::None, true);
    EXPECT_EQ(s.pending(), 0u);
    s.Button(2, true);
    s.Button(2, true);
    EXPECT_EQ(s.pending(), 1u);
}

TEST(InputSpreader, AFloodKeepsTheNewestChanges) {
    InputSpreader s;
    InputState in;
    for (size_t i = 0; i < InputSpreader::kCapacity + 3; ++i) s.Button(0, i % 2 == 0);
    EXPECT_EQ(s.pending(), InputSpreader::kCapacity);
    for (size_t i = 0; i < InputSpreader::kCapacity; ++i) s.Apply(in);
    in.Latch();
    // The last change queued was a release (kCapacity + 3 is odd: last index even -> press).
    EXPECT_EQ(in.GetMouseButton(0), (InputSpreader::kCapacity + 2) % 2 == 0);
}
