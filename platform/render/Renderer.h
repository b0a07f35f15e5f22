#pragma once
// Drawing with SDL's 2-D renderer into a window or an offscreen surface.
//
// Every coordinate here is in screen pixels with the origin at the bottom-left and
// y up (the world units of an overlay canvas); the conversion to SDL's top-left
// system happens inside. Colours are multiplied into textures (tint) and blended
// by alpha. Textures of sprites are cached by the sprite's resource path; textures
// of texts by (text, pixel size, weight, wrap width, alignment) and dropped after
// they go unused for a while (EndFrame). Main thread only.
//
// Sections: construction and output size; shapes; sprites (plain, 9-slice, filled);
// lines; text; read-back (pixels, PNG).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FillParams.h"
#include "platform/render/TextStyle.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace Platform {

class Sprite;

// One screen pixel, 8 bits per channel. The screen is opaque, so alpha reads 255.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

class Renderer {
public:
    // Takes ownership of `renderer` (one made for a window or for a surface).
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int Width() const;
    int Height() const;
    SDL_Renderer* Native() const { return renderer; }

    // --- shapes ---
    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);

    // --- sprites ---
    void DrawTexture(SDL_Texture* texture, const Rect& rect, Color tint);
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint);
    // The picture at its own aspect, scaled to cover `rect` and centred on it; what
    // overflows the rect is cut off (backgrounds on screens of another shape).
    void DrawSpriteCovering(const Sprite& sprite, const Rect& rect, Color tint);
    // 9-slice: corners keep their size (border pixels x `borderScale`), edges stretch
    // along one axis, the centre along both. Borders shrink evenly when the rect is
    // smaller than they are.
    void DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, Color tint, bool fillCenter = true);
    // The part of the picture the fill shows; without a sprite, of a plain rectangle.
    // Radial fills measure angles in the rectangle's normalised square, so 1/8 reaches a corner.
    void DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint);
    // nullptr when the texture cannot be made.
    SDL_Texture* TextureFor(const Sprite& sprite);

    // --- lines ---
    // Segments of the given width through the points, with round caps and joins.
    // Overlaps of caps and segments blend twice when the colour is translucent.
    void DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color);

    // --- text ---
    // Lays the text out inside `rect` as the style says; overflowing text is not clipped.
    void DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style);

    // --- frame ---
    void Present();
    // Ends a drawn frame: text textures unused for a number of frames are released.
    void EndFrame();
    // Releases every cached texture.
    void ClearCaches();

    // --- read-back ---
    // The pixel whose lower-left corner is (x, y) in bottom-left coordinates:
    // (0, 0) is the lower-left pixel of the screen, (0, Height()-1) the upper-left.
    Pixel ReadPixel(int x, int y) const;
    // The same pixel addressed the way SDL and picture files do: (0, 0) is the
    // upper-left pixel and rows grow downwards. ReadPixelTopLeft(x, H-1-y) == ReadPixel(x, y).
    Pixel ReadPixelTopLeft(int column, int row) const;
    // Both read all zeros (alpha 0 included) outside the screen.
    // The whole screen as a PNG file; false (with a logged reason) on failure.
    bool SavePNG(const std::string& path) const;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SpriteTexture {
        std::uint64_t serial = 0;
        TexturePtr texture;
        bool opaque = false;  // no pixel is even partly transparent
    };
    struct TextTexture {
        TexturePtr texture;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int, int>;

    float FlipY(float y, float height) const { return static_cast<float>(Height()) - (y + height); }
    // nullptr when the texture cannot be made.
    const SpriteTexture* SpriteTextureFor(const Sprite& sprite);
    const TextTexture* TextTextureFor(const std::string& utf8, const TextStyle& style, int wrapWidth);
    void SetDrawColor(Color color);
    void UseBlending(Color color);
    // Copies `src` of `texture` (texels; the whole texture when null) to `dst` (pixels from
    // the top-left). A destination reaching more than the target's own size past an edge
    // is first cut to the target, the source following in proportion: SDL's software
    // renderer makes a scratch surface of the whole destination, and an element of
    // 100000 x 100000 would cost gigabytes.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);

    SDL_Renderer* renderer;  // owned
    std::map<std::string, SpriteTexture> spriteTextures;
    std::map<TextKey, TextTexture> textTextures;
    long long frame = 0;
};

} // namespace Platform
