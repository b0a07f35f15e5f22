/*
 * Checks the parsing of colour text: a '#' followed by six or eight hex digits, with alpha 1 when
 * only six are given.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using Platform::Color;

// The one colour text form of templates and code. Faults: "#0x1234", a sign and a missing '#'
// passed through strtoul.
TEST(Color, ParseHexTakesOnlyHashAndSixOrEightHexDigits) {
    struct Case {
        std::string_view text;
        std::optional<Color> colour;
    };
    // E8, 4A and 5F are 232, 74 and 95, each divided by 255. "#0x1234" and "#-12345" have six
    // characters after the '#', so a length check alone would let them through.
    const Case cases[] = {
        {"#E84A5F", Color{232 / 255.0f, 74 / 255.0f, 95 / 255.0f, 1}},
        {"#e84a5fcc", Color{232 / 255.0f, 74 / 255.0f, 95 / 255.0f, 204 / 255.0f}},
        {"#00000000", Color::Clear()},
        {"#FFFFFF", Color::White()},
        {"E84A5F", std::nullopt},
        {"#0x1234", std::nullopt},
        {"#-12345", std::nullopt},
        {"#+12345", std::nullopt},
        {"# 12345", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::ParseHex(c.text), c.colour) << c.text;
    EXPECT_EQ(Color::FromHex("#12"), Color::White()) << "code falls back to white";
}
