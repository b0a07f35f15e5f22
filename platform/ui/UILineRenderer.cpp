/*
 * Draws the points as one polyline, moved from local units to world positions, in the graphic's
 * colour faded by alpha.
 */
#include "platform/ui/UILineRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace Platform {

void UILineRenderer::Draw(Renderer& renderer, float alpha) {
    if (points.empty()) return;
    Color tint = color;
    tint.a *= alpha;
    if (tint.a <= 0) return;
    const RectTransform& rect = Rect();
    std::vector<Vector2> screen;
    screen.reserve(points.size());
    for (Vector2 p : points) screen.push_back(rect.LocalToWorld(p));
    const Vector2 scale = rect.LossyScale();
    // Averages both axes: thickness 2 at scale (2, 1) gives 3.
    renderer.DrawPolyline(screen, lineThickness * (std::abs(scale.x) + std::abs(scale.y)) / 2, tint);
}

} // namespace Platform
