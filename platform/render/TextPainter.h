#pragma once
// Texts turned into copy commands: the rendered text (RenderCache) placed in its rectangle on
// whole pixels, stamped once more for its shadow and eight times for its outline, under it.
// Main thread only.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/RenderCache.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextStyle.h"

namespace Platform {

class TextPainter {
public:
    TextPainter(const RenderTarget& target, RenderCache& cache, FrameRecorder& recorder);

    // The contract is Renderer::DrawText's.
    void DrawText(const std::string& utf8, const Rect& rect, const TextStyle& style);

private:
    const RenderTarget& target;
    RenderCache& cache;
    FrameRecorder& recorder;
};

} // namespace Platform
