#pragma once
// Frames recorded, compared with the last one drawn, and only their changes drawn.
//
// Between Begin() and End() the commands submitted are kept, not run. End() compares them with
// the frame drawn before: the bounds of the commands that differ (compared one by one, or, when
// commands appeared or went, all of those between the start and the end the two frames share)
// are redrawn, as a few rectangles merged where they overlap (nothing when the frames are the
// same), each from the last opaque command that covers it. When the frames share the same first
// commands frame after frame (a popup animating over its screen, a disc falling in the board),
// the screen as those commands leave it is kept once, the backdrop, and copied back under what
// moves instead of being drawn again. A command submitted outside a frame is run at once, and
// the next frame is drawn whole.
//
// Commands refer to pictures by pointer; the pictures a frame's commands use must live until its
// End() (the last frame's are only compared, by id, never run again). Main thread only.
#include <cstddef>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/CommandRunner.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/RenderTarget.h"

namespace Platform {

class FrameRecorder {
public:
    FrameRecorder(const RenderTarget& target, CommandRunner& runner);

    void Begin();
    // Draws what changed since the last frame and returns the rectangles redrawn, in SDL's
    // top-left pixels (empty when nothing changed).
    const std::vector<SDL_Rect>& End();
    // Records `command` during a frame, else runs it at once. One that misses the screen is dropped.
    void Submit(DrawCommand command);

    // What the last End redrew.
    const std::vector<SDL_Rect>& Redrawn() const { return redrawn; }
    // The next frame is drawn whole (the target's pixels were changed by someone else).
    void Invalidate() {
        drawnValid = false;
        DropBackdrop();
    }
    // Frees the backdrop's pixels too.
    void ReleaseBackdrop();

private:
    void Redraw(const std::vector<SDL_Rect>& areas);
    void DropBackdrop();
    bool BuildBackdrop(std::size_t count);

    const RenderTarget& target;
    CommandRunner& runner;
    bool recording = false;
    bool drawnValid = false;           // `drawn` is what the target shows
    std::vector<DrawCommand> commands; // the frame being recorded
    std::vector<DrawCommand> drawn;    // the last frame drawn
    std::vector<SDL_Rect> redrawn;
    // The screen as the first `backdropCount` commands (`backdropPrefix`) leave it, for an
    // animation above a still picture; `lastHead` is how many commands the last two frames shared.
    SurfacePtr backdrop;
    std::size_t backdropCount = 0;
    std::vector<DrawCommand> backdropPrefix;
    std::size_t lastHead = 0;
};

} // namespace Platform
