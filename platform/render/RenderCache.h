#pragma once
// The pictures the renderer makes once and keeps while they are drawn.
//
// - Scaled: a sprite's part scaled (SDL's linear stretch) to a size, by picture, part and size.
// - Filtered: the visible pixels of a sprite's part stretched far past the screen, filtered
//   linearly between texel centres, by picture, part, destination and visible rectangle.
// - Texts: a string rendered in a style, by string, size, face, wrap width and alignment.
// - Fill textures: a sprite uploaded to SDL's renderer, for the pictures drawn as triangles.
// Each lookup makes the picture when it is missing and marks it used in the current frame. A
// picture goes once it has been unused for 90 drawn frames, or, when the kept bytes pass a budget
// of three screens' worth (48 to 160 MB), scaled and filtered pictures go from the one unused
// for longest, never one the frame just drawn used. Each picture made has an id of its own,
// odd and never reused (a sprite's own pixels are drawn with the even id of twice its serial), so
// equal ids show equal pixels. A pointer returned stays valid until the next EndFrame or Clear.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/render/FontFace.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextStyle.h"

namespace Platform {

class Sprite;

class RenderCache {
public:
    // A picture ready to be copied: a sprite scaled to a size, or a rendered text.
    struct Cached {
        SurfacePtr surface;
        std::uint64_t id = 0; // never reused, so equal ids show equal pixels
        long long lastUsed = 0;
    };

    explicit RenderCache(const RenderTarget& target);

    // `src` of the sprite scaled to `width` x `height`; null when it cannot be made.
    const Cached* ScaledFor(const Sprite& sprite, const SDL_Rect& src, int width, int height);
    // The pixels `visible` of the sprite's part `src` stretched to `dst` (all in SDL pixels).
    const Cached* FilteredFor(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Rect& visible);
    // The text rendered in the style, wrapped at `wrapWidth` pixels (0: not wrapped).
    const Cached* TextFor(const std::string& utf8, const TextStyle& style, int wrapWidth);
    // The sprite as a texture of the target's SDL renderer; null without a renderer or pixels.
    SDL_Texture* FillTextureFor(const Sprite& sprite);

    // A frame was drawn: ages every picture and lets go of the old ones (see above).
    void EndFrame();
    // Releases every picture.
    void Clear();
    // Releases the textures, which belong to an SDL renderer about to be replaced.
    void DropTextures() { fillTextures.clear(); }

    // The bytes of the pictures kept (textures not counted).
    std::size_t Bytes() const { return cachedBytes; }

private:
    // (sprite serial, source x, y, w, h, width, height)
    using ScaledKey = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    using TextKey = std::tuple<std::string, int, FontFace, int, int>;
    // (sprite serial, source x, y, w, h, destination x, y, w, h in 1/256 px, visible x, y, w, h)
    using FilteredKey =
        std::tuple<std::uint64_t, int, int, int, int, long long, long long, long long, long long, int, int, int, int>;
    struct FillTexture {
        std::uint64_t serial = 0;
        TexturePtr texture;
        long long lastUsed = 0;
    };

    void Evict();

    const RenderTarget& target;
    std::map<ScaledKey, Cached> scaled;
    std::map<FilteredKey, Cached> filtered;
    std::map<TextKey, Cached> texts;
    std::map<std::uint64_t, FillTexture> fillTextures;
    std::size_t cachedBytes = 0;
    std::uint64_t nextId = 1;
    long long frame = 0;
};

} // namespace Platform
