#pragma once
// Drawing into a window's surface or an offscreen surface, in software.
//
// Every coordinate here is in screen pixels with the origin at the bottom-left and
// y up (the world units of an overlay canvas); the conversion to SDL's top-left
// system happens inside. Colours are multiplied into pictures (tint) and blended
// by alpha, with the arithmetic of SDL's software renderer (blends four pixels at a
// time where SSE2 is there), so a pixel is what SDL_RenderCopy gives or a shade from it.
//
// Work is not redone from frame to frame:
// - a picture drawn at another size than its own is scaled once to that size and kept
//   (by picture, part and size) until it goes unused for a while; the same holds for
//   the pieces of 9-slices and for rendered texts. A picture whose size changes every
//   frame is scaled to one of a few steps near it and stretched from there when drawn;
//   one drawn far larger than the screen is cut to the part that shows first. Nothing is
//   handed to SDL's triangles larger than they can take (fills are cut into cells);
// - opaque pictures are copied, not blended; what is transparent or off-screen is skipped.
// - Between BeginFrame() and EndFrame() the drawing calls are recorded, not run. EndFrame()
//   compares the frame with the one drawn before it and redraws only the rectangles where
//   the two differ (nothing at all when they are the same), starting each rectangle from the
//   last opaque picture that covers it. When frame after frame the same first commands stay
//   the same (a popup animating over its screen), the screen as they leave it is kept and
//   copied back instead of drawn again. A call outside a frame draws at once.
// Main thread only.
//
// The renderer is the face of the parts that do the work, each in a file of its own:
// FrameRecorder (recording, the diff against the last frame, the backdrop) with CommandRunner
// (running commands on the target's pixels), RenderCache (scaled pictures and texts, and their
// eviction), the painters that turn drawing calls into commands (GeometryPainter: shapes,
// filled pictures, lines; SpritePainter: sprites and 9-slices; TextPainter), TriangleCells
// (large triangles cut for SDL) and ScreenReadback (pixels, checksum, PNG).
//
// Sections: construction and output size; frame; shapes; sprites (plain, 9-slice,
// filled); lines; text; read-back (pixels, PNG).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/core/Math.h"
#include "platform/render/CommandRunner.h"
#include "platform/render/FillParams.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/GeometryPainter.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenReadback.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/TextPainter.h"
#include "platform/render/TextStyle.h"

namespace Platform {

class Sprite;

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
    SDL_Renderer* Native() const { return target.renderer; }

    // --- frame ---
    // Starts recording a frame (see above).
    void BeginFrame();
    // Draws what changed since the last frame. Returns the rectangles redrawn, in SDL's
    // top-left pixels (empty when nothing changed).
    const std::vector<SDL_Rect>& EndFrame();
    // What the last EndFrame redrew.
    const std::vector<SDL_Rect>& Redrawn() const { return recorder.Redrawn(); }
    // The next frame is drawn whole (the target's pixels were changed by someone else).
    void Invalidate() { recorder.Invalidate(); }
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
    // `sizeAnimated`: the element's size changes from frame to frame (it swells, shrinks or
    // flies by its scale). It is then drawn from one of a few cached sizes near the one asked,
    // stretched at draw time, instead of being scaled anew (and kept) at every size it passes.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sizeAnimated = false);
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
    // A digest of every pixel of the screen: equal screens give equal digests (tests compare a
    // frame drawn in parts with the same frame drawn whole).
    std::uint64_t Checksum() const;
    // The whole screen as a PNG file; false on failure, with the reason in `why` (else logged).
    bool SavePNG(const std::string& path, std::string* why = nullptr) const;

    // Cached pictures and their bytes (benchmarks, memory checks).
    std::size_t CachedPictureBytes() const { return cache.Bytes(); }

private:
    // Declared in the order they are built: each part refers only to those above it.
    RenderTarget target;
    RenderCache cache;
    CommandRunner runner;
    FrameRecorder recorder;
    GeometryPainter shapes;
    SpritePainter sprites;
    TextPainter texts;
    ScreenReadback readback;
    mutable std::function<void()> pendingFrame;
};

} // namespace Platform
