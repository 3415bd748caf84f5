// The seeded random generators.

#include "platform/core/random.h"

#include <gtest/gtest.h>

using namespace pr;

TEST(Random, SeededGeneratorsRepeatAndStayInRange) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        differs |= va != c.Value();
        EXPECT_GE(va, 0.0f);
        EXPECT_LE(va, 1.0f);
        const int r = a.Range(3, 7);
        // The result is not needed, but b must draw as often as a, or their next Value() calls
        // would no longer match.
        b.Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}
