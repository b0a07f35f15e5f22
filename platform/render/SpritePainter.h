#pragma once
// Sprites turned into copy commands: plain, covering and 9-slice.
//
// Coordinates in screen pixels, origin bottom-left, y up (see Renderer.h). A picture drawn at its
// own size is copied from the sprite; one drawn at another size is copied from its scaled picture
// (RenderCache), or, when its size changes every frame, stretched from the nearest of a ladder of
// scaled sizes; one drawn far larger than the screen is cut to the part that shows first. An
// opaque picture drawn without translucency is copied, not blended; what is transparent or off
// the screen is dropped. Main thread only.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "platform/core/Math.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderTarget.h"

namespace Platform {

class Sprite;

class SpritePainter {
public:
    SpritePainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder);

    // The contracts of these three are Renderer's methods of the same names.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sizeAnimated);
    void DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint);
    void DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter);

private:
    // As SDL_RenderCopyF on a software renderer: `src` (null: all) of the sprite to `dst`.
    void CopySprite(const Sprite& sprite, const SDL_Rect* src, const SDL_FRect& dst, Color tint,
                    bool sizeAnimated = false);
    void CopyStretched(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour, bool opaque);
    // More than the screen's own size past an edge of it.
    bool IsHuge(const SDL_FRect& dst) const;
    void CopyScaled(const Sprite& sprite, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color colour, bool opaque);
    // Submits a `kind` command drawing `src` of the sprite, scaled once to `w` x `h` (or as it is
    // at its own size), to `dst`.
    void Submit(DrawCommand::Kind kind, const Sprite& sprite, const SDL_Rect& src, int w, int h, const SDL_Rect& dst,
                SDL_Color colour, bool opaque);
    void CopyHuge(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color colour, bool opaque);

    const RenderTarget& target;
    RenderCache& cache;
    FrameRecorder& recorder;
};

} // namespace Platform
