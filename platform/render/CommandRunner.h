#pragma once
// Runs drawing commands on the target, each inside a clip rectangle.
//
// Clears, copies and stretches go straight to the target's pixels: blended copies and every
// stretch are done here, four pixels at a time where SSE2 is there, with the arithmetic of SDL's
// blits (a tinted, blended SDL blit goes pixel by pixel through its slowest path); targets of
// another layout than 32-bit ARGB go through SDL's own blits. Fills and triangles go to SDL's
// software renderer, which queues them: Flush runs what it holds, and comes before anything else
// touches the target's pixels, so the commands land in the order they were given.
// Main thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <SDL_rect.h>
#include <SDL_stdinc.h>

#include "platform/render/CoveredRuns.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/RenderTarget.h"

namespace Platform {

class CommandRunner {
public:
    explicit CommandRunner(const RenderTarget& target);

    // Draws `command`, changing no pixel outside `clip`. Leaves the clip set: SetClip(nullptr)
    // once a run of commands is over.
    void Run(const DrawCommand& command, const SDL_Rect& clip);
    // Runs what SDL's renderer holds queued.
    void Flush();
    // The clip of both the renderer and the target surface; null for none.
    void SetClip(const SDL_Rect* clip);
    // The queue went with an SDL renderer that was replaced (Renderer::Retarget).
    void ForgetQueue() { queued = false; }

private:
    void StretchInto(const DrawCommand& command, const SDL_Rect& clip);
    // Whether StretchInto can read `source` and write the target itself (32-bit ARGB layouts).
    bool CanBlendInto(const SDL_Surface& source) const;
    // The covered runs of a stretched picture's source, kept for the last few pictures stretched
    // (the steps of a swelling picture); null for a source too wide for them.
    const CoveredRuns* RunsOf(const DrawCommand& command);
    static constexpr std::size_t RUN_PICTURES = 4;

    const RenderTarget& target;
    bool queued = false;             // SDL's renderer holds commands not yet run
    std::vector<int> stretchColumns; // StretchInto's source column per target column, reused
    std::vector<int> firstShowing;   // and the first target column per source column
    std::vector<std::pair<std::uint64_t, std::unique_ptr<CoveredRuns>>> coveredRuns; // by source id, latest first
};

} // namespace Platform
