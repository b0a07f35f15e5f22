#include "platform/render/CoveredRuns.h"

#include <SDL_surface.h>

namespace Platform {

CoveredRuns::CoveredRuns(const SDL_Surface& picture) {
    rowStart.reserve(static_cast<std::size_t>(picture.h) + 1);
    for (int y = 0; y < picture.h; ++y) {
        rowStart.push_back(static_cast<std::uint32_t>(runs.size()));
        const auto* row = static_cast<const Uint32*>(
            static_cast<const void*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch));
        int x = 0;
        while (x < picture.w) {
            while (x < picture.w && (row[x] >> 24) == 0) ++x;
            if (x == picture.w) break;
            const int begin = x;
            int end = x;
            // A run ends at a gap of at least MIN_GAP clear pixels (or the row's end).
            while (x < picture.w) {
                if ((row[x] >> 24) != 0) {
                    end = ++x;
                } else if (x - end >= MIN_GAP - 1) {
                    break;
                } else {
                    ++x;
                }
            }
            runs.push_back({static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end)});
        }
    }
    rowStart.push_back(static_cast<std::uint32_t>(runs.size()));
}

} // namespace Platform
