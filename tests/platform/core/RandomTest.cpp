/*
 * Pins the random generator's raw stream and checks the bounds of its float and integer ranges.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace rt {

TEST(Random, SeedGivesTheSameSequenceOnEveryRun) {
    // Pinned for ever: stored goal positions depend on this exact stream and its mappings.
    RandomGenerator g(24);
    EXPECT_EQ(g.Next(), 2870137597u);
    EXPECT_EQ(g.Next(), 196733662u);
    EXPECT_EQ(g.Next(), 1149691245u);
    EXPECT_EQ(g.Next(), 2284375399u);
    // The same draws, now mapped: 2870137597 / 2^32 is about 0.668, and 196733662 / 2^32 is about
    // 0.0458, which scales to 4 of 100.
    RandomGenerator h(24);
    EXPECT_FLOAT_EQ(h.Range(0.0f, 1.0f), 0.66825598f);
    EXPECT_EQ(h.Range(0, 100), 4);
    RandomGenerator a(24), b(24);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(Random, RangesStayInsideTheirBounds) {
    RandomGenerator g(7);
    for (int i = 0; i < 10000; ++i) {
        const float f = g.Range(0.35f, 0.7f);
        ASSERT_GE(f, 0.35f);
        ASSERT_LE(f, 0.7f);
        const int n = g.Range(2, 4);
        ASSERT_TRUE(n == 2 || n == 3);
    }
    // An empty or reversed integer range gives its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 3), 5);
}

}  // namespace rt
