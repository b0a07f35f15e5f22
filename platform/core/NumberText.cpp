/*
 * Checks text against the decimal grammar first, then lets a stream do the conversion and report
 * values out of range.
 */
#include "platform/core/NumberText.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

namespace Platform {
namespace {

// The cast matters: std::isdigit is undefined for negative values, which a plain char can hold.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

template <class F>
std::optional<F> Parse(std::string_view text) {
    // Must come first, since the stream by itself would skip leading spaces and take a '+'.
    if (!NumberText::IsDecimal(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, whose decimal point may be a comma.
    in.imbue(std::locale::classic());
    F value{};
    in >> value;
    // A value past the range sets failbit; every character must have been taken.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
}

} // namespace

bool NumberText::IsDecimal(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    // Counted on both sides of the point together, so "5." and ".5" pass while "-" and "." fail.
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < n && IsDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) { return Parse<float>(text); }

std::optional<double> NumberText::ParseDouble(std::string_view text) { return Parse<double>(text); }

} // namespace Platform
