#include "platform/render/ScreenReadback.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/PngFile.h"

namespace Platform {

ScreenReadback::ScreenReadback(const RenderTarget& target) : target(target) {}

Pixel ScreenReadback::ReadPixelTopLeft(int column, int row) const {
    if (column < 0 || row < 0 || column >= target.Width() || row >= target.Height()) return {0, 0, 0, 0};
    Uint32 value = 0;
    const SDL_Rect r{column, row, 1, 1};
    if (SDL_RenderReadPixels(target.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4) != 0) return {0, 0, 0, 0};
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), 255};
}

std::uint64_t ScreenReadback::Checksum() const {
    // FNV-1a over the rows, read in bands so a huge screen needs no copy of its own size.
    std::uint64_t hash = 1469598103934665603ull;
    const int w = target.Width(), h = target.Height();
    constexpr int kBand = 64;
    std::vector<Uint32> rows(static_cast<std::size_t>(w) * kBand);
    for (int top = 0; top < h; top += kBand) {
        const SDL_Rect band{0, top, w, std::min(kBand, h - top)};
        if (SDL_RenderReadPixels(target.renderer, &band, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) != 0) return 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(band.h); ++i) {
            hash ^= rows[i] & 0x00FFFFFFu; // the screen is opaque, whatever alpha reads back
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool ScreenReadback::SavePNG(const std::string& path, std::string* why) const {
    const int w = target.Width(), h = target.Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot &&
              SDL_RenderReadPixels(target.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    std::string reason = ok ? "" : SDL_GetError();
    if (ok) {
        // A window's back buffer may read back with alpha 0; the screen is opaque.
        for (int row = 0; row < h; ++row) {
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + row * shot->pitch);
            for (int col = 0; col < w; ++col) line[col] |= 0xFF000000u;
        }
        ok = PngFile::Write(shot, path, &reason);
    }
    SDL_FreeSurface(shot);
    if (!ok && why) *why = reason;
    if (!ok && !why) Debug::LogError("Screenshot " + path + " failed: " + reason);
    return ok;
}

} // namespace Platform
