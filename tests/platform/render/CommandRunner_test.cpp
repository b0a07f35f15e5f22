#include "platform/render/CommandRunner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/CoveredRuns.h"

using namespace Platform;

namespace {

Uint32* Row(SDL_Surface* s, int y) {
    return static_cast<Uint32*>(static_cast<void*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
}

// 64 x 48: per row, clear gaps of 1, 15, 16 and 30 columns between translucent and opaque
// texels of varying colour, shifted from row to row; the last rows clear.
SurfacePtr GappedPicture() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int at = (x + y) % 64;
            const bool clear = at == 3 || (at >= 8 && at < 23) || (at >= 27 && at < 43) || at >= 50;
            const Uint32 alpha = clear ? 0 : (at % 3 == 0 ? 255 : 40 + 7 * at);
            Row(s.get(), y)[x] =
                alpha << 24 | static_cast<Uint32>(x * 4) << 16 | static_cast<Uint32>(y * 5) << 8 | 0x80;
        }
    }
    return s;
}

SurfacePtr Target(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Row(s.get(), y)[x] = 0xFF000000u | static_cast<Uint32>((x * 7 + y * 3) & 0xFF);
    return s;
}

} // namespace

TEST(CoveredRuns, RunsSkipOnlyGapsOfAtLeastTheMinimum) {
    SurfacePtr picture = GappedPicture();
    CoveredRuns runs(*picture);
    // Row 0: texels at 0-2, 4-7, 23-26 and 43-49; the 1- and 15-column gaps stay inside a run.
    std::vector<std::pair<int, int>> row0;
    for (const CoveredRuns::Run* r = runs.RowBegin(0); r != runs.RowEnd(0); ++r) row0.emplace_back(r->begin, r->end);
    EXPECT_EQ(row0, (std::vector<std::pair<int, int>>{{0, 27}, {43, 50}}));
    EXPECT_EQ(runs.RowBegin(45), runs.RowEnd(45)) << "a clear row has no run";
}

// A stretch skips the clear runs of its picture; the pixels are those of the same stretch
// visiting every texel, at upscales, downscales, a part of the picture and a clip.
TEST(CommandRunner, AStretchSkippingClearTexelsDrawsWhatAFullStretchDraws) {
    SurfacePtr picture = GappedPicture();
    struct Case {
        SDL_Rect src, dst, clip;
    };
    const Case cases[] = {
        {{0, 0, 64, 48}, {3, 2, 77, 59}, {0, 0, 100, 80}},    // up
        {{0, 0, 64, 48}, {-5, 1, 51, 37}, {0, 0, 100, 80}},   // down, off the left edge
        {{10, 4, 40, 30}, {20, 10, 47, 35}, {0, 0, 100, 80}}, // a part of the picture
        {{0, 0, 64, 48}, {0, 0, 90, 70}, {33, 12, 29, 40}},   // clipped inside
    };
    for (const Case& k : cases) {
        SurfacePtr skipping = Target(100, 80), full = Target(100, 80);
        for (SDL_Surface* s : {skipping.get(), full.get()}) {
            RenderTarget target{s, nullptr};
            CommandRunner runner(target);
            DrawCommand c;
            // A Copy command of another size than its source is stretched without the runs.
            c.kind = s == skipping.get() ? DrawCommand::Kind::Stretch : DrawCommand::Kind::Copy;
            c.source = picture.get();
            c.sourceId = 7;
            c.src = k.src;
            c.dst = k.dst;
            c.bounds = k.dst;
            c.blend = SDL_BLENDMODE_BLEND;
            c.colour = {255, 255, 255, 255};
            runner.Run(c, k.clip);
            c.colour = {200, 120, 255, 180}; // and tinted, over the first
            runner.Run(c, k.clip);
        }
        for (int y = 0; y < 80; ++y) {
            ASSERT_EQ(std::memcmp(Row(skipping.get(), y), Row(full.get(), y), 100 * 4), 0)
                << "row " << y << " of the stretch to " << k.dst.w << "x" << k.dst.h;
        }
    }
}
