#pragma once
// A text label.
//
// fontSize is in UI units; the glyphs are rasterised at fontSize x the canvas scale in
// screen pixels, so they stay sharp on any screen. Text is UTF-8 (Vietnamese included),
// aligned in the rectangle by `alignment`, broken at the rectangle's width when `wrap`
// is on (and always at '\n'); it may overflow the rectangle, which does not clip, unless it
// is fitted: with `wrap` off, `minFontSize` above 0 shrinks a line too wide for the rectangle
// toward that size, and `ellipsis` ends a line that is still too wide with "…" at a character
// boundary. Fitting changes only what is drawn; `text` keeps the whole string.
// Texts let touches through by default (raycastTarget false).
// `display` draws in the rounded display face of titles and buttons (see FontCache: DejaVu
// Sans Bold stands in for it); otherwise the text is DejaVu Sans, bold when `bold`.
#include <string>

#include "platform/render/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 14;
    bool bold = false;
    bool display = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float outlineWidth = 0; // UI units; 0 = none
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{0, 0}; // UI units, y up; (0,0) = none
    Color shadowColor{0, 0, 0, 0.5f};
    float minFontSize = 0; // UI units; 0 = never shrink (one line only: wrap off)
    bool ellipsis = false; // one line only: wrap off

    // Size of the laid-out text in UI units: the width it takes on one line (or its
    // widest line), and the height it takes wrapped at the current rectangle width
    // (when wrap is on).
    Vector2 PreferredSize() const;
    // Font size in screen pixels at the current canvas scale.
    int PixelSize() const;
    FontFace Face() const { return display ? FontFace::Display : bold ? FontFace::Bold : FontFace::Regular; }

    void Draw(Renderer& renderer, float alpha) override;

    struct Fitted {
        std::string text;
        int pixelSize = 0;
    };
    // What Draw draws in a rectangle `width` pixels wide: `text` at PixelSize(), or shrunk and
    // cut as minFontSize and ellipsis say. Kept for the last inputs, since most frames repeat them.
    const Fitted& FitTo(float width);

private:
    float UnitScale() const;

    Fitted fitted;
    std::string fittedFor;
    float fittedWidth = -1;
    int fittedPixels = -1;
    float fittedMin = -1;
    bool fittedEllipsis = false;
};

} // namespace Platform
