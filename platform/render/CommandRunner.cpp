#include "platform/render/CommandRunner.h"

#include <SDL.h>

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

// `count` ARGB pixels over 32-bit pixels of the same layout: tinted by `tint` (each channel
// times the tint's, alpha too), then blended by their alpha (`blend`) or copied. The arithmetic
// of SDL's blits; with SSE2, four pixels at a time in 16-bit lanes.
void BlendSpan(const Uint32* from, Uint32* to, int count, SDL_Color tint, bool blend, Uint32 alphaMask) {
    int i = 0;
#if defined(__SSE2__)
    if (blend) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i tints = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        const __m128i keep = _mm_set1_epi32(static_cast<int>(alphaMask));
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
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue; // all clear
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            const __m128i rgb =
                _mm_andnot_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)), _mm_packus_epi16(lo, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(rgb, _mm_and_si128(d, keep)));
        }
    }
#endif
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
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
    stretchColumns.resize(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w; ++x) {
        const long long offset = 2LL * (area.x + x - c.dst.x) + 1;
        stretchColumns[static_cast<std::size_t>(x)] = c.src.x + static_cast<int>(offset * c.src.w / (2LL * c.dst.w));
    }
    stretchRow.resize(static_cast<std::size_t>(area.w));
    for (int y = 0; y < area.h; ++y) {
        const long long offset = 2LL * (area.y + y - c.dst.y) + 1;
        const int row = c.src.y + static_cast<int>(offset * c.src.h / (2LL * c.dst.h));
        const Uint32* from = PixelRow(c.source, row);
        for (int x = 0; x < area.w; ++x)
            stretchRow[static_cast<std::size_t>(x)] = from[stretchColumns[static_cast<std::size_t>(x)]];
        BlendSpan(stretchRow.data(), PixelRow(target.surface, area.y + y) + area.x, area.w, c.colour,
                  c.blend == SDL_BLENDMODE_BLEND, f->Amask);
    }
    if (SDL_MUSTLOCK(target.surface)) SDL_UnlockSurface(target.surface);
}

} // namespace Platform
