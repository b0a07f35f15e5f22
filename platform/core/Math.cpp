/*
 * Turns hex colour text into float channels, with nullopt from ParseHex for malformed text and
 * white from FromHex instead.
 */
#include "platform/core/Math.h"

#include <cstddef>

namespace Platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Digit pairs start at 1, 3, 5 and 7, so i / 2 picks channels 0 to 3. "#E84A5F" gives r = (14
    // * 16 + 8) / 255 = 232 / 255.
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    return ParseHex(hex).value_or(White());
}

} // namespace Platform
