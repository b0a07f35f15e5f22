#pragma once
// Open fonts by pixel size and face, and text measurement.
//
// Body text is DejaVu Sans (regular and bold), looked up first as the resources
// "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold" (.ttf), then in the system's
// /usr/share/fonts/truetype/dejavu/. It covers Latin with Vietnamese diacritics.
// The display face, for titles and buttons, is Quicksand Bold ("Fonts/Quicksand-Bold", then
// /usr/share/fonts/truetype/quicksand/). DejaVu Sans Bold stands in for it when its file is
// missing, and for any text holding a character it has no glyph for: such a text is drawn and
// measured whole in DejaVu, never with a hole or a box where the glyph would be.
// Without any font file text draws nothing and measures zero; a warning says so once.
// Fonts stay open until Clear() or the end of the run. Main thread only.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/FontFace.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace Platform {

class FontCache {
public:
    // The font file of `face`, after the fallbacks above (the display face's file is DejaVu
    // Sans Bold when Quicksand is missing); nullopt when there is none.
    static std::optional<std::string> FileOf(FontFace face);
    // nullptr when no font file is found or the size is not positive.
    static TTF_Font* Get(int pixelSize, FontFace face);
    // Whether `face`'s own font (before any fallback) has a glyph for every character of the
    // UTF-8 text; false without that font, or for text that is not valid UTF-8.
    static bool ProvidesAll(FontFace face, const std::string& utf8);
    // The face `utf8` is drawn in: `face`, or Bold for display text the display face cannot
    // draw whole.
    static FontFace FaceFor(FontFace face, const std::string& utf8);
    // White text with alpha on a transparent ARGB surface, lines broken at `wrapWidth`
    // pixels (0: only at '\n') and aligned by `horizontal` (0 left, 1 center, 2 right).
    // nullptr for empty text or without a font. The caller frees the surface.
    static SDL_Surface* Render(const std::string& utf8, int pixelSize, FontFace face, int wrapWidth, int horizontal);
    // Pixel size of the rendered block, the same that Render would produce.
    static Vector2 Measure(const std::string& utf8, int pixelSize, FontFace face, int wrapWidth);
    // Closes every font and forgets the files found (the next use looks them up again).
    static void Clear();
};

} // namespace Platform
