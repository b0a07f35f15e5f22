/*
 * Draws from seeded sources and checks the bounds of the integer and float ranges, and that equal
 * seeds repeat the same sequence.
 */
#include "game/rules/SeededRandomSource.h"

#include <gtest/gtest.h>

#include <set>

TEST(SeededRandomSource, IntegerRangeExcludesItsUpperEnd) {
    SeededRandomSource random(3);
    std::set<std::int32_t> seen;
    // With 2000 draws over ten values, a missing value points to the range, not to chance.
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(0, 10));
    EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(SeededRandomSource, FloatRangeStaysWithinBothEnds) {
    SeededRandomSource random(4);
    for (int i = 0; i < 2000; ++i) {
        const float x = random.Range(0.25f, 1.25f);
        EXPECT_GE(x, 0.25f);
        EXPECT_LE(x, 1.25f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(SeededRandomSource, SameSeedSameDraws) {
    SeededRandomSource a(42);
    SeededRandomSource b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
