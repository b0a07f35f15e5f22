#include "standins/ads/AdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace Platform {

float AdSize::Density() {
    const int width = std::max(1, Screen::Width());
    const int height = std::max(1, Screen::Height());
    const bool upright = 16 * width <= 9 * height;
    return upright ? width / 360.0f : 1.0f;
}

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
    const float density = Density();
    const int screenPoints = static_cast<int>(std::lround(Screen::Width() / density));
    const bool fullWidth = width == FullWidth || width <= 0;
    const int points = fullWidth ? screenPoints : std::min(width, screenPoints);
    const float screenHeightPoints = Screen::Height() / density;
    const float cap = std::min(90.0f, 0.15f * screenHeightPoints);
    const float height = std::clamp(points * 50.0f / 320.0f, std::min(50.0f, cap), cap);
    // A window far wider than high leaves less than a point: the banner keeps one.
    return {points, std::max(1, static_cast<int>(std::lround(height))), fullWidth};
}

} // namespace Platform
