#include "platform/render/TextPainter.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/SdlRects.h"

namespace Platform {

using SdlRects::Truncated;

TextPainter::TextPainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder)
    : target(target), cache(cache), recorder(recorder) {}

void TextPainter::DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return;
    const int wrapWidth = style.wrap ? WrapWidthFor(rect.width) : 0;
    const RenderCache::Cached* text = cache.TextFor(utf8, style, wrapWidth);
    if (!text) return;
    SDL_Surface* surface = text->surface.get();
    const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    const int hi = HorizontalIndex(style.alignment), vi = VerticalIndex(style.alignment);
    float x = hi == 0 ? rect.x : hi == 1 ? rect.x + (rect.width - w) / 2 : rect.xMax() - w;
    float y = vi == 0 ? rect.yMax() - h : vi == 1 ? rect.y + (rect.height - h) / 2 : rect.y;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    x = std::round(x);
    y = std::round(y);
    const SDL_FRect screen{0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    auto stamp = [&](Vector2 offset, Color tint) {
        const SDL_Color colour = ToSdl(tint);
        if (tint.a <= 0 || colour.a == 0) return;
        const SDL_FRect dstF{x + offset.x, target.FlipY(y + offset.y, h), w, h};
        if (!std::isfinite(dstF.x) || !std::isfinite(dstF.y) || !SDL_HasIntersectionF(&dstF, &screen)) return;
        if (dstF.x < -2 * screen.w || dstF.y < -2 * screen.h) return; // cannot reach the screen
        DrawCommand c;
        c.kind = DrawCommand::Kind::Copy;
        c.colour = colour;
        c.blend = SDL_BLENDMODE_BLEND;
        c.source = surface;
        c.sourceId = text->id;
        c.src = {0, 0, surface->w, surface->h};
        c.dst = Truncated(dstF);
        c.bounds = c.dst;
        recorder.Submit(std::move(c));
    };
    if (style.shadowOffset != Vector2{0, 0}) stamp(style.shadowOffset, style.shadowColor);
    if (style.outlineWidth > 0) {
        const float o = style.outlineWidth;
        for (Vector2 d : {Vector2{-o, 0}, Vector2{o, 0}, Vector2{0, -o}, Vector2{0, o}, Vector2{-o, -o}, Vector2{o, -o},
                          Vector2{-o, o}, Vector2{o, o}})
            stamp(d, style.outlineColor);
    }
    stamp({0, 0}, style.color);
}

} // namespace Platform
