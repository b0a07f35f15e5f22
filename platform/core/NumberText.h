#pragma once
// Numbers read from text the same way on every machine and in every locale: the whole text
// is one decimal number (an optional '-', digits with an optional '.', an optional
// exponent), nothing before or after it. "1.5", "-2", ".5", "3e2" read; "", " 1", "+1",
// "1,5", "0x10", "inf" and numbers past the type's range do not.
//
// Integers are read with std::from_chars. Floating-point values are not: the C++ library of
// Android's NDK (libc++) has no floating-point from_chars, so they go through the classic
// locale's stream conversion instead, which rounds the same way.
#include <optional>
#include <string_view>

namespace Platform {

class NumberText {
public:
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // Whether the text has the decimal form above (its range is not checked).
    static bool IsDecimal(std::string_view text);
};

} // namespace Platform
