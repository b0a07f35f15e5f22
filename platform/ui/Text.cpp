#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

const Text::Fitted& Text::FitTo(float width) {
    const int pixels = PixelSize();
    if (fittedFor == text && fittedWidth == width && fittedPixels == pixels && fittedMin == minFontSize &&
        fittedEllipsis == ellipsis)
        return fitted;
    fittedFor = text;
    fittedWidth = width;
    fittedPixels = pixels;
    fittedMin = minFontSize;
    fittedEllipsis = ellipsis;
    fitted = {text, pixels};
    if (wrap || (minFontSize <= 0 && !ellipsis)) return fitted;
    const auto fits = [&](const std::string& line, int size) {
        return FontCache::Measure(line, size, Face(), 0).x <= width;
    };
    if (fits(text, pixels)) return fitted;
    if (minFontSize > 0) {
        const int smallest =
            std::min(pixels, static_cast<int>(std::lround(std::min(minFontSize, fontSize) * UnitScale())));
        while (fitted.pixelSize > smallest && !fits(text, fitted.pixelSize)) --fitted.pixelSize;
        if (fits(text, fitted.pixelSize)) return fitted;
    }
    if (!ellipsis) return fitted;
    // The longest start, cut at a character boundary, that fits with the ellipsis after it.
    static const std::string kEllipsis = "\xE2\x80\xA6";
    std::vector<std::size_t> cuts; // byte offsets of character starts after the first
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    std::size_t low = 0, high = cuts.size(); // cuts[0, low) fit; cuts[high, ...) do not
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (fits(text.substr(0, cuts[mid]) + kEllipsis, fitted.pixelSize))
            low = mid + 1;
        else
            high = mid;
    }
    fitted.text = low == 0 ? kEllipsis : text.substr(0, cuts[low - 1]) + kEllipsis;
    return fitted;
}

void Text::Draw(Renderer& renderer, float alpha) {
    if (text.empty()) return;
    const auto rect = Rect().WorldRect();
    const Fitted& shown = FitTo(rect.width);
    TextStyle style;
    style.pixelSize = shown.pixelSize;
    style.face = Face();
    style.alignment = alignment;
    style.wrap = wrap;
    style.color = color;
    style.color.a *= alpha;
    if (style.color.a <= 0) return;
    const float scale = UnitScale();
    style.outlineWidth = outlineWidth * scale;
    style.outlineColor = outlineColor;
    style.outlineColor.a *= alpha;
    style.shadowOffset = shadowOffset * scale;
    style.shadowColor = shadowColor;
    style.shadowColor.a *= alpha;
    renderer.DrawText(shown.text, rect, style);
}

} // namespace Platform
