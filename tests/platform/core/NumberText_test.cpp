/*
 * Checks that NumberText accepts a text only if the whole of it is a decimal number in range, and
 * gives an empty optional otherwise.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

using Platform::NumberText;

TEST(NumberText, ReadsOnlyAWholeDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // 1e400 is well formed but past double's range, so it counts as unreadable and not as
    // infinity.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-2", -2.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"3e2", 300.0},
        {"1E-3", 1e-3},
        {"-0.25e+1", -2.5},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::ParseDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, FloatsHaveTheirOwnRangeAndRounding) {
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    // 16777217 is 2^24 + 1, which a float cannot hold; it lies midway between two floats and goes
    // to the even one.
    EXPECT_EQ(NumberText::ParseFloat("16777217"), 16777216.0f) << "rounded to the nearest float";
    EXPECT_EQ(NumberText::ParseFloat("1e39"), std::nullopt) << "past float's range";
    EXPECT_TRUE(NumberText::ParseDouble("1e39").has_value());
}
