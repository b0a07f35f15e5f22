#include "platform/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace Platform {

Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    const std::size_t length = std::strlen(hex);
    if (length != 6 && length != 8) return White();
    char* end = nullptr;
    unsigned long value = std::strtoul(hex, &end, 16);
    if (end != hex + length) return White();
    if (length == 6) value = (value << 8) | 0xFFu;
    return {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
            (value & 0xFF) / 255.0f};
}

} // namespace Platform
