#pragma once
// What the parts of the renderer draw into, and the owning handles of the SDL pictures they keep.
//
// Renderer owns the target's SDL renderer and replaces surface and renderer together on Retarget;
// the parts hold a reference to the one RenderTarget, so they always see the current pair.
// Coordinates inside the parts are SDL's (origin top-left, y down); FlipY turns a box given
// bottom-left and y up into SDL's.
#include <memory>

#include <SDL_render.h>
#include <SDL_surface.h>

namespace Platform {

struct RenderTarget {
    SDL_Surface* surface = nullptr;   // not owned
    SDL_Renderer* renderer = nullptr; // owned by Renderer; SDL's software renderer on `surface`

    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    // The SDL top edge of a box whose bottom edge is `y` (y up) and whose height is `height`.
    float FlipY(float y, float height) const { return static_cast<float>(Height()) - (y + height); }
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
// A texture belongs to the SDL renderer that made it and must go before that renderer.
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

} // namespace Platform
