#pragma once
// Shapes turned into commands: the clear, rectangles, filled pictures and lines.
//
// Coordinates in screen pixels, origin bottom-left, y up (see Renderer.h). Rectangles are fills
// of SDL's renderer; filled pictures and lines are triangles, cut along a grid of cells when they
// are large (TriangleCells). Opaque shapes are drawn without blending. Main thread only.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FillParams.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderTarget.h"

namespace Platform {

class Sprite;

class GeometryPainter {
public:
    GeometryPainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder);

    // The contracts of these are Renderer's methods of the same names.
    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);
    void DrawFilled(const Sprite* sprite, const Rect& rect, const FillParams& fill, Color tint);
    void DrawPolyline(const std::vector<Vector2>& points, float thickness, Color color);

private:
    const RenderTarget& target;
    RenderCache& cache;
    FrameRecorder& recorder;
};

} // namespace Platform
