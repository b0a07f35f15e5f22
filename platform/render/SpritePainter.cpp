#include "platform/render/SpritePainter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/SdlRects.h"
#include "platform/render/Sprite.h"

namespace Platform {

using SdlRects::Empty;
using SdlRects::Truncated;

SpritePainter::SpritePainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder)
    : target(target), cache(cache), recorder(recorder) {}

void SpritePainter::CopySprite(const Sprite& sprite, const SDL_Rect* part, const SDL_FRect& dstF, Color tint,
                               bool sizeAnimated) {
    const SDL_Color colour = ToSdl(tint);
    if (colour.a == 0) return;     // blends to nothing
    if (!sprite.Surface()) return; // undecodable
    SDL_Rect src{0, 0, sprite.Width(), sprite.Height()};
    if (part && !SDL_IntersectRect(part, &src, &src)) return;
    if (!std::isfinite(dstF.x) || !std::isfinite(dstF.y) || !std::isfinite(dstF.w) || !std::isfinite(dstF.h)) return;
    const float W = static_cast<float>(target.Width()), H = static_cast<float>(target.Height());
    const SDL_FRect screen{0, 0, W, H};
    if (!SDL_HasIntersectionF(&dstF, &screen)) return;
    // An opaque picture drawn without translucency covers what is under it: copied, not blended.
    const bool opaque = tint.a >= 1 && sprite.IsOpaque();
    if (IsHuge(dstF)) {
        CopyHuge(sprite, src, dstF, colour, opaque);
        return;
    }
    const SDL_Rect dst = Truncated(dstF);
    if (sizeAnimated && !Empty(dst) && (dst.w != src.w || dst.h != src.h)) {
        CopyStretched(sprite, src, dst, colour, opaque);
        return;
    }
    CopyScaled(sprite, src, dst, colour, opaque);
}

// The picture scaled (once, linearly) to the first of a ladder of sizes, steps of 2^(1/4)
// from its own, at or above the size drawn, and stretched from there to that size at draw
// time, texel by nearest texel: a downscale by less than a fifth, which a moving picture
// does not show. An element swelling for as long as it is up then keeps a couple of cached
// pictures instead of making one per frame.
void SpritePainter::CopyStretched(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour,
                                  bool opaque) {
    const double ratio = std::max(static_cast<double>(dst.w) / src.w, static_cast<double>(dst.h) / src.h);
    const double step = std::pow(2.0, std::ceil(4 * std::log2(ratio) - 1e-9) / 4);
    const int w = std::max(1, static_cast<int>(std::lround(src.w * step)));
    const int h = std::max(1, static_cast<int>(std::lround(src.h * step)));
    if (w == dst.w && h == dst.h) {
        CopyScaled(sprite, src, dst, colour, opaque);
        return;
    }
    Submit(DrawCommand::Kind::Stretch, sprite, src, w, h, dst, colour, opaque);
}

bool SpritePainter::IsHuge(const SDL_FRect& dst) const {
    const float W = static_cast<float>(target.Width()), H = static_cast<float>(target.Height());
    return dst.x < -W || dst.y < -H || dst.x + dst.w > 2 * W || dst.y + dst.h > 2 * H;
}

void SpritePainter::CopyScaled(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour,
                               bool opaque) {
    if (Empty(dst) || Empty(src)) return;
    Submit(DrawCommand::Kind::Copy, sprite, src, dst.w, dst.h, dst, colour, opaque);
}

void SpritePainter::Submit(DrawCommand::Kind kind, const Sprite& sprite, const SDL_Rect& src, int w, int h,
                           const SDL_Rect& dst, SDL_Color colour, bool opaque) {
    DrawCommand c;
    c.kind = kind;
    c.colour = colour;
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.opaque = opaque;
    c.dst = dst;
    c.bounds = dst;
    if (w == src.w && h == src.h) {
        c.source = sprite.Surface();
        c.sourceId = sprite.Serial() << 1;
        c.src = src;
    } else {
        const RenderCache::Cached* picture = cache.ScaledFor(sprite, src, w, h);
        if (!picture) return;
        c.source = picture->surface.get();
        c.sourceId = picture->id;
        c.src = {0, 0, w, h};
    }
    recorder.Submit(std::move(c));
}

// A destination reaching more than the screen's own size past an edge (a background fitted
// to a wide window, a tiny picture stretched over everything). Scaling it whole would take a
// picture of the whole destination (gigabytes for an element of 100000 x 100000), and SDL's
// textured triangles, the other way to draw part of a stretch, read past their texture at
// such sizes. So the source is cut to the texels that show, with one more on each side for
// the linear filter, and only that part is scaled (a picture about the screen's size) and
// copied. Where a texel covers more than half the screen even that part would be huge: the
// visible pixels are then filtered one by one from the few texels they lie between.
void SpritePainter::CopyHuge(const Sprite& sprite, const SDL_Rect& s, const SDL_FRect& dst, SDL_Color colour,
                             bool opaque) {
    const double W = target.Width(), H = target.Height();
    const double x0 = std::max<double>(dst.x, 0), y0 = std::max<double>(dst.y, 0);
    const double x1 = std::min<double>(static_cast<double>(dst.x) + dst.w, W);
    const double y1 = std::min<double>(static_cast<double>(dst.y) + dst.h, H);
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0 || Empty(s)) return;
    const double kx = dst.w / s.w, ky = dst.h / s.h; // pixels per texel
    // The texels from `first` (of `count`) whose pixels reach [from, to), one more each side.
    auto cut = [](double from, double to, double origin, double k, int first, int count) {
        const double a = std::floor((from - origin) / k) - 1, b = std::ceil((to - origin) / k) + 1;
        const int lo = static_cast<int>(std::clamp<double>(a, 0, count));
        const int hi = static_cast<int>(std::clamp<double>(b, 0, count));
        return std::pair{first + lo, hi - lo};
    };
    const auto [cx, cw] = cut(x0, x1, dst.x, kx, s.x, s.w);
    const auto [cy, ch] = cut(y0, y1, dst.y, ky, s.y, s.h);
    if (cw <= 0 || ch <= 0) return;
    const SDL_FRect part{static_cast<float>(dst.x + (cx - s.x) * kx), static_cast<float>(dst.y + (cy - s.y) * ky),
                         static_cast<float>(cw * kx), static_cast<float>(ch * ky)};
    if (!IsHuge(part)) {
        CopyScaled(sprite, {cx, cy, cw, ch}, Truncated(part), colour, opaque);
        return;
    }
    const SDL_Rect visible{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                           static_cast<int>(std::ceil(x1) - std::floor(x0)),
                           static_cast<int>(std::ceil(y1) - std::floor(y0))};
    const RenderCache::Cached* picture = cache.FilteredFor(sprite, s, dst, visible);
    if (!picture) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.colour = colour;
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.opaque = opaque;
    c.source = picture->surface.get();
    c.sourceId = picture->id;
    c.src = {0, 0, visible.w, visible.h};
    c.dst = visible;
    c.bounds = visible;
    recorder.Submit(std::move(c));
}

void SpritePainter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sizeAnimated) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    CopySprite(sprite, nullptr, {rect.x, target.FlipY(rect.y, rect.height), rect.width, rect.height}, tint,
               sizeAnimated);
}

void SpritePainter::DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const int w = sprite.Width(), h = sprite.Height();
    if (w <= 0 || h <= 0) return;
    // The middle part of the picture with the rect's aspect, in whole texels: the
    // rounding changes the aspect by less than a texel's worth.
    const double aspect = static_cast<double>(rect.width) / rect.height;
    SDL_Rect src{0, 0, w, h};
    if (static_cast<double>(w) / h > aspect)
        src.w = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, w);
    else
        src.h = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, h);
    src.x = (w - src.w) / 2;
    src.y = (h - src.h) / 2;
    CopySprite(sprite, &src, {rect.x, target.FlipY(rect.y, rect.height), rect.width, rect.height}, tint);
}

void SpritePainter::DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter) {
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const int w = sprite.Width(), h = sprite.Height();
    const Sprite::Border& b = sprite.Borders();
    const int L = std::clamp(static_cast<int>(std::lround(b.left)), 0, w);
    const int R = std::clamp(static_cast<int>(std::lround(b.right)), 0, w - L);
    const int T = std::clamp(static_cast<int>(std::lround(b.top)), 0, h);
    const int B = std::clamp(static_cast<int>(std::lround(b.bottom)), 0, h - T);

    float ld = L * borderScale, rd = R * borderScale, td = T * borderScale, bd = B * borderScale;
    if (ld + rd > rect.width && ld + rd > 0) {
        const float k = rect.width / (ld + rd);
        ld *= k;
        rd *= k;
    }
    if (td + bd > rect.height && td + bd > 0) {
        const float k = rect.height / (td + bd);
        td *= k;
        bd *= k;
    }
    // The pieces meet on whole pixels: each cut is rounded once and shared by the pieces on
    // both sides of it. Placed one by one at fractional positions, the renderer would round
    // each piece's position and size apart, leaving a one-pixel gap (the hairline seams of
    // non-integer canvas scales). Source cuts are whole texels, and all nine pieces come
    // from one picture, so what a linear filter reads across a cut is the picture's own
    // neighbouring texel, as if it were drawn whole.
    // Rounded in float, not converted to int: an element far larger than the screen must not
    // overflow (CopySprite cuts such pieces to the screen).
    auto pixel = [](float v) { return std::round(v); };
    const float top = static_cast<float>(target.Height());
    // Source columns/rows in SDL order (top row first); destination edges in SDL pixels too.
    const std::array<int, 4> sx{0, L, w - R, w};
    const std::array<int, 4> sy{0, T, h - B, h};
    const std::array<float, 4> dx{pixel(rect.x), pixel(rect.x + ld), pixel(rect.xMax() - rd), pixel(rect.xMax())};
    const std::array<float, 4> dy{top - pixel(rect.yMax()), top - pixel(rect.yMax() - td), top - pixel(rect.y + bd),
                                  top - pixel(rect.y)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            CopySprite(sprite, &src, dst, tint);
        }
    }
}

} // namespace Platform
