#pragma once
// Drawing into a window's surface or an offscreen surface, in software.
//
// Every coordinate here is in screen pixels with the origin at the bottom-left and
// y up (the world units of an overlay canvas); the conversion to SDL's top-left
// system happens inside. Colours are multiplied into pictures (tint) and blended
// by alpha, with the arithmetic of SDL's software renderer, so every pixel is the
// one SDL_RenderCopy would give.
//
// Work is not redone from frame to frame:
// - a picture drawn at another size than its own is scaled once to that size and kept
//   (by picture, part and size) until it goes unused for a while; the same holds for
//   the pieces of 9-slices and for rendered texts;
// - opaque pictures are copied, not blended; what is transparent or off-screen is skipped.
// - Between BeginFrame() and EndFrame() the drawing calls are recorded, not run. EndFrame()
//   compares the frame with the one drawn before it and redraws only the rectangles where
//   the two differ (nothing at all when they are the same), starting each rectangle from the
//   last opaque picture that covers it. When frame after frame the same first commands stay
//   the same (a popup animating over its screen), the screen as they leave it is kept and
//   copied back instead of drawn again. A call outside a frame draws at once.
// Main thread only.
//
// Sections: construction and output size; frame; shapes; sprites (plain, 9-slice,
// filled); lines; text; read-back (pixels, PNG).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/core/Math.h"
#include "platform/render/FillParams.h"
#include "platform/render/TextStyle.h"

struct SDL_Surface;

namespace Platform {

class Sprite;

// One screen pixel, 8 bits per channel. The screen is opaque, so alpha reads 255.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

class Renderer {
public:
    // Draws into `target` (32-bit pixels; not owned), which must outlive the renderer
    // or be replaced by Retarget first.
    explicit Renderer(SDL_Surface* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A new surface to draw into (a resized window); the next frame is drawn whole.
    void Retarget(SDL_Surface* target);

    int Width() const;
    int Height() const;
    // SDL's software renderer on the target, for its name and for shapes.
    SDL_Renderer* Native() const { return renderer; }

    // --- frame ---
    // Starts recording a frame (see above).
    void BeginFrame();
    // Draws what changed since the last frame. Returns the rectangles redrawn, in SDL's
    // top-left pixels (empty when nothing changed).
    const std::vector<SDL_Rect>& EndFrame();
    // What the last EndFrame redrew.
    const std::vector<SDL_Rect>& Redrawn() const { return redrawn; }
    // The next frame is drawn whole (the target's pixels were changed by someone else).
    void Invalidate() {
        drawnValid = false;
        DropBackdrop();
    }
    // A frame owed but not drawn yet: read-back draws it first. Headless runs draw only
    // when something reads the screen.
    void SetPendingFrame(std::function<void()> draw) { pendingFrame = std::move(draw); }
    void DrawPendingFrame() const;
    // Releases every cached picture.
    void ClearCaches();

    // --- shapes ---
    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);

    // --- sprites ---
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

    // --- lines ---
    // Segments of the given width through the points, with round caps and joins.
    // Overlaps of caps and segments blend twice when the colour is translucent.
    void DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color);

    // --- text ---
    // Lays the text out inside `rect` as the style says; overflowing text is not clipped.
    void DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style);

    // --- read-back (draw a pending frame first) ---
    // The pixel whose lower-left corner is (x, y) in bottom-left coordinates:
    // (0, 0) is the lower-left pixel of the screen, (0, Height()-1) the upper-left.
    Pixel ReadPixel(int x, int y) const;
    // The same pixel addressed the way SDL and picture files do: (0, 0) is the
    // upper-left pixel and rows grow downwards. ReadPixelTopLeft(x, H-1-y) == ReadPixel(x, y).
    Pixel ReadPixelTopLeft(int column, int row) const;
    // Both read all zeros (alpha 0 included) outside the screen.
    // The whole screen as a PNG file; false on failure, with the reason in `why` (else logged).
    bool SavePNG(const std::string& path, std::string* why = nullptr) const;

    // Cached pictures and their bytes (benchmarks, memory checks).
    std::size_t CachedPictureBytes() const { return cachedBytes; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    // A picture ready to be copied: a sprite scaled to a size, or a rendered text.
    struct Cached {
        SurfacePtr surface;
        std::uint64_t id = 0; // never reused, so equal ids show equal pixels
        long long lastUsed = 0;
    };
    // (sprite serial, source x, y, w, h, width, height)
    using ScaledKey = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    using TextKey = std::tuple<std::string, int, FontFace, int, int>;
    struct FillTexture {
        std::uint64_t serial = 0;
        TexturePtr texture;
        long long lastUsed = 0;
    };

    // One recorded drawing operation.
    struct Command {
        enum class Kind : std::uint8_t { Clear, Fill, Copy, Geometry };
        Kind kind = Kind::Copy;
        SDL_Rect bounds{}; // every pixel it may change, SDL coordinates
        // Copy: `source` part `src` to `dst`; what the source shows is `sourceId`.
        SDL_Surface* source = nullptr;
        std::uint64_t sourceId = 0;
        SDL_Rect src{}, dst{};
        // Fill
        SDL_FRect area{};
        // Geometry
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // All
        SDL_Color colour{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool opaque = false; // covers every pixel of `bounds` with full alpha

        bool SameAs(const Command& other) const;
    };

    float FlipY(float y, float height) const { return static_cast<float>(Height()) - (y + height); }
    // As SDL_RenderCopyF on a software renderer: `src` (null: all) of the sprite to `dst`.
    void CopySprite(const Sprite& sprite, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
    void CopyHuge(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint);
    const Cached* ScaledFor(const Sprite& sprite, const SDL_Rect& src, int width, int height);
    const Cached* TextFor(const std::string& utf8, const TextStyle& style, int wrapWidth);
    SDL_Texture* FillTextureFor(const Sprite& sprite);
    void Submit(Command command);
    void Run(const Command& command, const SDL_Rect& clip);
    void Redraw(const std::vector<SDL_Rect>& areas);
    void SetClip(const SDL_Rect* clip);
    void DropBackdrop();
    bool BuildBackdrop(std::size_t count);
    void Evict();

    SDL_Surface* target;    // not owned
    SDL_Renderer* renderer; // owned; SDL's software renderer on the target
    std::map<ScaledKey, Cached> scaled;
    std::map<TextKey, Cached> texts;
    std::map<std::uint64_t, FillTexture> fillTextures;
    std::size_t cachedBytes = 0;
    std::uint64_t nextId = 1;
    long long frame = 0;

    bool recording = false;
    bool drawnValid = false;       // `drawn` is what the target shows
    bool rendererQueued = false;   // SDL's renderer holds commands not yet run
    std::vector<Command> commands; // the frame being recorded
    std::vector<Command> drawn;    // the last frame drawn
    std::vector<SDL_Rect> redrawn;
    // The screen as the first `backdropCount` commands (`backdropPrefix`) leave it, for an
    // animation above a still picture; `lastHead` is how many commands the last two frames shared.
    SurfacePtr backdrop;
    std::size_t backdropCount = 0;
    std::vector<Command> backdropPrefix;
    std::size_t lastHead = 0;
    mutable std::function<void()> pendingFrame;
};

} // namespace Platform
