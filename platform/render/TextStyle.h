#pragma once
// How a piece of text is laid out and coloured when drawn.
#include "platform/core/Math.h"
#include "platform/render/FontFace.h"

namespace Platform {

// Where the text block sits inside its rectangle; lines align horizontally the same way.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    int pixelSize = 14; // font size in screen pixels (UI size x canvas scale, rounded)
    FontFace face = FontFace::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the rectangle's width (and always at '\n')
    Color color = Color::White();
    // Drawn by stamping the same glyphs around the text: cheap, fine for a few pixels.
    float outlineWidth = 0; // pixels; 0 = none
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{0, 0}; // pixels, y up; (0,0) = none
    Color shadowColor{0, 0, 0, 0.5f};
};

// The wrap width in whole pixels for a rectangle `width` pixels wide: at least 1, and at
// most what any screen shows, so a huge rectangle never makes a huge text surface.
inline int WrapWidthFor(float width) {
    constexpr float kMax = 16384;
    if (!(width >= 1)) return 1; // also NaN
    return static_cast<int>(width < kMax ? width + 0.5f : kMax);
}

inline int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; } // 0 left, 1 center, 2 right
inline int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }   // 0 upper, 1 middle, 2 lower

} // namespace Platform
