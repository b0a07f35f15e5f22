#pragma once
// Reading the target's pixels back: single pixels, a digest of the screen, a PNG file.
//
// Reads what the target shows now; Renderer draws a pending frame first. Main thread only.
#include <cstdint>
#include <string>

#include "platform/render/RenderTarget.h"

namespace Platform {

// One screen pixel, 8 bits per channel. The screen is opaque, so alpha reads 255.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

class ScreenReadback {
public:
    explicit ScreenReadback(const RenderTarget& target);

    // The pixel at SDL's (column, row), (0, 0) the upper-left; all zeros (alpha 0 included)
    // outside the screen or when it cannot be read.
    Pixel ReadPixelTopLeft(int column, int row) const;
    // FNV-1a over every pixel's colour, alpha left out; 0 when the screen cannot be read.
    std::uint64_t Checksum() const;
    // The whole screen as a PNG file, opaque; false on failure, with the reason in `why` (else logged).
    bool SavePNG(const std::string& path, std::string* why) const;

private:
    const RenderTarget& target;
};

} // namespace Platform
