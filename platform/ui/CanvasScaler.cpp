/*
 * Turns a screen size into one scale factor and, when enabled or told to, has the canvas on the
 * same object refit itself.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace Platform {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero out of the divisions and the logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    const float m = Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    // A 2160x960 screen against 1080x1920 gives ratios 2 and 0.5, logs 1 and -1; m = 0.5 yields
    // 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->FitToScreen(this);
}

} // namespace Platform
