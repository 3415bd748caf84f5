// Input latching and key names.

#include "platform/core/input.h"

#include <gtest/gtest.h>

using namespace pr;

TEST(Input, LatchGivesPressAndReleaseEdgesOnce) {
    InputState in;
    in.SetButton(0, true);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // No change came in between the two latches, so the press edge is gone while the button still
    // reads as held.
    in.Latch();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.SetButton(0, false);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.Latch();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(7));  // out of range reads as up
}

TEST(Input, ScrollAxisAndKeys) {
    InputState in;
    // Scroll amounts add up until the next Latch: 1.5 and -0.5 read as 1.0. The Latch after it,
    // with nothing added, brings the axis back to 0.
    in.AddScroll(1.5f);
    in.AddScroll(-0.5f);
    in.SetKey(Key::Keypad3, true);
    in.Latch();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(in.GetKeyDown(Key::Keypad3));
    in.Latch();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(in.GetKeyDown(Key::Keypad3));
    EXPECT_TRUE(in.GetKey(Key::Keypad3));
    EXPECT_EQ(KeyFromName("Keypad7"), Key::Keypad7);
    EXPECT_EQ(KeyFromName("C"), Key::C);
    // An unknown name gives Key::None, the value callers can test for.
    EXPECT_EQ(KeyFromName("nope"), Key::None);
    EXPECT_EQ(KeyName(Key::P), "P");
}
