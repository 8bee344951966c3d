// The seedable random source: ranges and repeatability.
#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(Random, SameSeedSameNumbersAndRangesStayInBounds) {
    eng::RandomSource a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(a.NextU32(), b.NextU32());
    // The seed is fixed, so these draws repeat on every run, and 10000 of them over the four
    // values 5 to 8 leave ample chance to see both ends.
    for (int i = 0; i < 10000; ++i) {
        float v = a.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int r = a.Range(5, 9);
        EXPECT_GE(r, 5);
        EXPECT_LT(r, 9); // upper bound excluded
        sawLow |= r == 5;
        sawHigh |= r == 8;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range yields its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}
