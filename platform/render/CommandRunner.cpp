#include "platform/render/CommandRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/SdlRects.h"

namespace Platform {
namespace {

using SdlRects::Empty;
using SdlRects::Intersection;

// A row of 32-bit pixels of a surface.
Uint32* PixelRow(SDL_Surface* surface, int row) {
    return static_cast<Uint32*>(static_cast<void*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch));
}

// v / 255 for v <= 255 * 255, in each 16-bit half of `lanes` at once (exact to within one).
constexpr Uint32 Div255Lanes(Uint32 lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Where a span's source pixels come from: a row read straight (a copy) or the texels of a
// stretched row, one per target pixel (a column table into the source row).
struct DirectPixels {
    const Uint32* row;
    Uint32 operator[](int i) const { return row[i]; }
#if defined(__SSE2__)
    __m128i Four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)); }
#endif
};
struct GatheredPixels {
    const Uint32* row;
    const int* columns;
    Uint32 operator[](int i) const { return row[columns[i]]; }
#if defined(__SSE2__)
    __m128i Four(int i) const {
        return _mm_setr_epi32(static_cast<int>(row[columns[i]]), static_cast<int>(row[columns[i + 1]]),
                              static_cast<int>(row[columns[i + 2]]), static_cast<int>(row[columns[i + 3]]));
    }
#endif
};

// `count` ARGB pixels over 32-bit pixels of the same layout: tinted by `tint` (each channel
// times the tint's, alpha too), then blended by their alpha (`blend`) or copied. The arithmetic
// of SDL's blits; with SSE2, four pixels at a time in 16-bit lanes.
template <typename Pixels>
void BlendSpan(const Pixels& from, Uint32* to, int count, SDL_Color tint, bool blend, Uint32 alphaMask) {
    int i = 0;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
#if defined(__SSE2__)
    if (blend) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i tints = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const __m128i keep = _mm_set1_epi32(static_cast<int>(alphaMask));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto div255 = [&](__m128i v) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        };
        // Two pixels in 16-bit lanes: source over destination.
        auto mix = [&](__m128i s, __m128i d) {
            if (!plain) s = div255(_mm_mullo_epi16(s, tints));
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i s = from.Four(i);
            const __m128i alpha = _mm_and_si128(s, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue; // all clear
            Uint32* out = to + i;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) { // all opaque
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                                 _mm_or_si128(_mm_andnot_si128(opaque, s), _mm_and_si128(d, keep)));
                continue;
            }
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            const __m128i rgb = _mm_andnot_si128(opaque, _mm_packus_epi16(lo, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(rgb, _mm_and_si128(d, keep)));
        }
    }
#endif
    for (; i < count; ++i) {
        Uint32 s = from[i];
        Uint32 a = s >> 24;
        if (!plain) {
            const Uint32 rb = Div255Lanes(((s >> 16) & 0xFF) * tint.r << 16 | (s & 0xFF) * tint.b);
            const Uint32 g = Div255Lanes(((s >> 8) & 0xFF) * tint.g) << 8;
            a = Div255Lanes(a * tint.a);
            s = rb | g;
        }
        if (!blend) {
            to[i] = alphaMask | (s & 0x00FFFFFFu);
            continue;
        }
        const Uint32 d = to[i];
        const Uint32 rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * (255 - a));
        const Uint32 g = Div255Lanes(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * (255 - a)) << 8;
        to[i] = (d & alphaMask) | rb | g;
    }
}

} // namespace

const CoveredRuns* CommandRunner::RunsOf(const DrawCommand& c) {
    if (c.source->w > UINT16_MAX) return nullptr;
    for (std::size_t i = 0; i < coveredRuns.size(); ++i) {
        if (coveredRuns[i].first != c.sourceId) continue;
        std::rotate(coveredRuns.begin(), coveredRuns.begin() + static_cast<std::ptrdiff_t>(i),
                    coveredRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return coveredRuns.front().second.get();
    }
    if (coveredRuns.size() == RUN_PICTURES) coveredRuns.pop_back();
    coveredRuns.insert(coveredRuns.begin(), {c.sourceId, std::make_unique<CoveredRuns>(*c.source)});
    return coveredRuns.front().second.get();
}

CommandRunner::CommandRunner(const RenderTarget& target) : target(target) {}

void CommandRunner::Flush() {
    if (queued) SDL_RenderFlush(target.renderer);
    queued = false;
}

void CommandRunner::SetClip(const SDL_Rect* clip) {
    if (target.renderer) SDL_RenderSetClipRect(target.renderer, clip);
    SDL_SetClipRect(target.surface, clip);
}

void CommandRunner::Run(const DrawCommand& c, const SDL_Rect& clip) {
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
    case DrawCommand::Kind::Copy:
        Flush();
        SDL_SetClipRect(target.surface, &clip);
        if (c.kind == DrawCommand::Kind::Clear) {
            SDL_FillRect(target.surface, &clip,
                         SDL_MapRGBA(target.surface->format, c.colour.r, c.colour.g, c.colour.b, 255));
        } else {
            // SDL's blit for a tinted, blended picture goes pixel by pixel through its slowest
            // path, and an untinted one a pixel at a time: blends are done four at a time here.
            if (c.blend == SDL_BLENDMODE_BLEND && CanBlendInto(*c.source)) {
                StretchInto(c, clip);
                return;
            }
            SDL_SetSurfaceColorMod(c.source, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetSurfaceAlphaMod(c.source, c.colour.a);
            SDL_SetSurfaceBlendMode(c.source, c.blend);
            SDL_Rect src = c.src, dst = c.dst;
            SDL_BlitSurface(c.source, &src, target.surface, &dst);
        }
        return;
    case DrawCommand::Kind::Stretch:
        Flush();
        StretchInto(c, clip);
        return;
    case DrawCommand::Kind::Fill:
        if (!target.renderer) return;
        SDL_RenderSetClipRect(target.renderer, &clip);
        SDL_SetRenderDrawColor(target.renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_SetRenderDrawBlendMode(target.renderer, c.blend);
        SDL_RenderFillRectF(target.renderer, &c.area);
        queued = true;
        return;
    case DrawCommand::Kind::Geometry:
        if (!target.renderer) return;
        SDL_RenderSetClipRect(target.renderer, &clip);
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(target.renderer, c.blend);
        }
        SDL_RenderGeometry(target.renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
        queued = true;
        return;
    }
}

bool CommandRunner::CanBlendInto(const SDL_Surface& source) const {
    const SDL_PixelFormat* f = target.surface->format;
    return source.format->format == SDL_PIXELFORMAT_ARGB8888 && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u &&
           f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// Draws a Stretch command (or a Copy, its source the same size) inside `clip`: each target pixel takes the source texel under its
// centre, tinted and blended as SDL's blits do. Targets of another layout than 32-bit ARGB
// go through SDL's own nearest scaled blit.
void CommandRunner::StretchInto(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_Rect area = Intersection(Intersection(c.dst, clip), {0, 0, target.Width(), target.Height()});
    if (Empty(area)) return;
    const SDL_PixelFormat* f = target.surface->format;
    if (!CanBlendInto(*c.source)) {
        SDL_SetClipRect(target.surface, &clip);
        SDL_SetSurfaceColorMod(c.source, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetSurfaceAlphaMod(c.source, c.colour.a);
        SDL_SetSurfaceBlendMode(c.source, c.blend);
        SDL_Rect src = c.src, dst = c.dst;
        SDL_BlitScaled(c.source, &src, target.surface, &dst);
        return;
    }
    if (SDL_MUSTLOCK(target.surface) && SDL_LockSurface(target.surface) != 0) return;
    const bool blend = c.blend == SDL_BLENDMODE_BLEND;
    if (c.src.w == c.dst.w && c.src.h == c.dst.h) {
        // A copy: the source rows are read as they are.
        for (int y = 0; y < area.h; ++y) {
            const Uint32* from = PixelRow(c.source, c.src.y + area.y + y - c.dst.y) + c.src.x + area.x - c.dst.x;
            BlendSpan(DirectPixels{from}, PixelRow(target.surface, area.y + y) + area.x, area.w, c.colour, blend,
                      f->Amask);
        }
    } else {
        stretchColumns.resize(static_cast<std::size_t>(area.w));
        for (int x = 0; x < area.w; ++x) {
            const long long offset = 2LL * (area.x + x - c.dst.x) + 1;
            stretchColumns[static_cast<std::size_t>(x)] =
                c.src.x + static_cast<int>(offset * c.src.w / (2LL * c.dst.w));
        }
        const CoveredRuns* runs = blend && c.kind == DrawCommand::Kind::Stretch ? RunsOf(c) : nullptr;
        // Per source column from the first one shown, the first target column showing it or one
        // to its right: where a run of source columns starts and ends on the target.
        const int first = stretchColumns.front(), last = stretchColumns.back();
        if (runs) {
            firstShowing.assign(static_cast<std::size_t>(last - first + 2), area.w);
            for (int x = area.w - 1; x >= 0; --x)
                firstShowing[static_cast<std::size_t>(stretchColumns[static_cast<std::size_t>(x)] - first)] = x;
            for (std::size_t k = firstShowing.size() - 1; k-- > 0;)
                firstShowing[k] = std::min(firstShowing[k], firstShowing[k + 1]);
        }
        for (int y = 0; y < area.h; ++y) {
            const long long offset = 2LL * (area.y + y - c.dst.y) + 1;
            const int row = c.src.y + static_cast<int>(offset * c.src.h / (2LL * c.dst.h));
            const Uint32* from = PixelRow(c.source, row);
            Uint32* to = PixelRow(target.surface, area.y + y) + area.x;
            if (!runs) {
                BlendSpan(GatheredPixels{from, stretchColumns.data()}, to, area.w, c.colour, blend, f->Amask);
                continue;
            }
            for (const CoveredRuns::Run* r = runs->RowBegin(row); r != runs->RowEnd(row); ++r) {
                if (r->end <= first || r->begin > last) continue;
                const int x0 = firstShowing[static_cast<std::size_t>(std::max<int>(r->begin, first) - first)];
                const int x1 = firstShowing[static_cast<std::size_t>(std::min<int>(r->end, last + 1) - first)];
                BlendSpan(GatheredPixels{from, stretchColumns.data() + x0}, to + x0, x1 - x0, c.colour, blend,
                          f->Amask);
            }
        }
    }
    if (SDL_MUSTLOCK(target.surface)) SDL_UnlockSurface(target.surface);
}

} // namespace Platform
