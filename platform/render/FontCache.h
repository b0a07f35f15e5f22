#pragma once
// Open fonts by pixel size and weight, and text measurement.
//
// The face is DejaVu Sans (regular and bold), looked up first as the resources
// "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold" (.ttf), then in the system's
// /usr/share/fonts/truetype/dejavu/. It covers Latin with Vietnamese diacritics.
// Without any font file text draws nothing and measures zero; a warning says so once.
// Fonts stay open until Clear() or the end of the run. Main thread only.
#include <string>

#include "platform/core/Math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace Platform {

class FontCache {
public:
    // nullptr when no font file is found or the size is not positive.
    static TTF_Font* Get(int pixelSize, bool bold);
    // White text with alpha on a transparent ARGB surface, lines broken at `wrapWidth`
    // pixels (0: only at '\n') and aligned by `horizontal` (0 left, 1 center, 2 right).
    // nullptr for empty text or without a font. The caller frees the surface.
    static SDL_Surface* Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, int horizontal);
    // Pixel size of the rendered block, the same that Render would produce.
    static Vector2 Measure(const std::string& utf8, int pixelSize, bool bold, int wrapWidth);
    // Closes every font.
    static void Clear();
};

} // namespace Platform
