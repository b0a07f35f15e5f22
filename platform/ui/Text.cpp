/*
 * Measures and draws a label in screen pixels while its settings stay in UI units. UnitScale links
 * the two: PixelSize, the outline and the shadow multiply by it, and PreferredSize divides by it.
 * Measuring and drawing share PixelSize and Face, so both use the same glyphs.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/FontCache.h"
#include "platform/render/Renderer.h"

namespace Platform {

Text::Text() {
    raycastTarget = false;
    color = {0.196f, 0.196f, 0.196f, 1}; // dark grey, readable on the default white images
}

float Text::UnitScale() const {
    // A mirrored label has a negative scale, hence the absolute value; zero becomes 1 because
    // PreferredSize divides by the result.
    const float scale = std::abs(Rect().LossyScale().y);
    return scale > 0 ? scale : 1.0f;
}

int Text::PixelSize() const {
    // Glyphs are rendered to surfaces of about this size squared: bounded, so a huge font
    // size or scale costs a few megabytes, not gigabytes.
    constexpr double kMaxPixelSize = 1024;
    // Font size 14 at scale 1.5 gives 21 pixels; NaN or infinity gives 0.
    const double pixels = static_cast<double>(fontSize) * UnitScale();
    return std::isfinite(pixels) ? static_cast<int>(std::lround(std::clamp(pixels, 0.0, kMaxPixelSize))) : 0;
}

Vector2 Text::PreferredSize() const {
    const float scale = UnitScale();
    const int pixels = PixelSize();
    const Vector2 line = FontCache::Measure(text, pixels, Face(), 0);
    if (!wrap) return line / scale;
    const int wrapWidth = WrapWidthFor(Rect().WorldRect().width);
    const Vector2 wrapped = FontCache::Measure(text, pixels, Face(), wrapWidth);
    return Vector2{line.x, wrapped.y} / scale;
}

void Text::Draw(Renderer& renderer, float alpha) {
    if (text.empty()) return;
    TextStyle style;
    style.pixelSize = PixelSize();
    style.face = Face();
    style.alignment = alignment;
    style.wrap = wrap;
    style.color = color;
    style.color.a *= alpha;
    // A fully transparent fill skips the outline and shadow too.
    if (style.color.a <= 0) return;
    const float scale = UnitScale();
    style.outlineWidth = outlineWidth * scale;
    style.outlineColor = outlineColor;
    style.outlineColor.a *= alpha;
    style.shadowOffset = shadowOffset * scale;
    style.shadowColor = shadowColor;
    style.shadowColor.a *= alpha;
    renderer.DrawText(text, Rect().WorldRect(), style);
}

} // namespace Platform
