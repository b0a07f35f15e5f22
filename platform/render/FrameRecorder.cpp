#include "platform/render/FrameRecorder.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/SdlRects.h"

namespace Platform {
namespace {

using SdlRects::Contains;
using SdlRects::Empty;
using SdlRects::Intersection;
using SdlRects::Union;

// More separate rectangles to redraw than this are redrawn as the one around them.
constexpr std::size_t kMaxRedrawAreas = 8;

// Adds `area` to the rectangles to redraw, merging those that overlap.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    if (Empty(area)) return;
    for (std::size_t i = 0; i < areas.size();) {
        if (SDL_HasIntersection(&areas[i], &area)) {
            area = Union(area, areas[i]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(area);
    if (areas.size() > kMaxRedrawAreas) {
        SDL_Rect all = areas[0];
        for (const SDL_Rect& r : areas) all = Union(all, r);
        areas.assign(1, all);
    }
}

} // namespace

FrameRecorder::FrameRecorder(const RenderTarget& target, CommandRunner& runner) : target(target), runner(runner) {}

void FrameRecorder::Begin() {
    recording = true;
    commands.clear();
}

const std::vector<SDL_Rect>& FrameRecorder::End() {
    recording = false;
    redrawn.clear();
    const SDL_Rect screen{0, 0, target.Width(), target.Height()};
    // The commands this frame shares, from the start, with the last one.
    std::size_t head = 0;
    if (drawnValid)
        while (head < drawn.size() && head < commands.size() && commands[head].SameAs(drawn[head])) ++head;
    if (!drawnValid) {
        redrawn.push_back(screen);
    } else if (drawn.size() == commands.size()) {
        for (std::size_t i = head; i < commands.size(); ++i) {
            if (commands[i].SameAs(drawn[i])) continue;
            AddArea(redrawn, drawn[i].bounds);
            AddArea(redrawn, commands[i].bounds);
        }
    } else {
        // Something appeared or went: what lies between the common start and end is new.
        std::size_t tail = 0;
        while (tail < drawn.size() - head && tail < commands.size() - head &&
               commands[commands.size() - 1 - tail].SameAs(drawn[drawn.size() - 1 - tail]))
            ++tail;
        for (std::size_t i = head; i < drawn.size() - tail; ++i) AddArea(redrawn, drawn[i].bounds);
        for (std::size_t i = head; i < commands.size() - tail; ++i) AddArea(redrawn, commands[i].bounds);
    }
    for (SDL_Rect& area : redrawn) area = Intersection(area, screen);
    std::erase_if(redrawn, Empty);

    // What lies under an animation that runs over a still picture (a popup over its screen, a
    // falling disc in the board) is composed once, into the backdrop, and copied back from it.
    if (backdropCount > commands.size() ||
        !std::equal(backdropPrefix.begin(), backdropPrefix.end(), commands.begin(),
                    [](const DrawCommand& a, const DrawCommand& b) { return a.SameAs(b); }))
        DropBackdrop();
    const bool stillUnder = !redrawn.empty() && head == lastHead && head > backdropCount && head < commands.size() &&
                            commands[0].opaque && Contains(commands[0].bounds, screen);
    lastHead = head;
    if (stillUnder && BuildBackdrop(head)) {
        redrawn.assign(1, screen);
    } else {
        Redraw(redrawn);
    }
    drawn = std::move(commands);
    commands.clear();
    drawnValid = true;
    return redrawn;
}

void FrameRecorder::DropBackdrop() {
    backdropCount = 0;
    backdropPrefix.clear();
}

void FrameRecorder::ReleaseBackdrop() {
    DropBackdrop();
    backdrop.reset();
}

// Draws the frame whole, keeping a copy of the screen after its first `count` commands.
bool FrameRecorder::BuildBackdrop(std::size_t count) {
    if (!backdrop || backdrop->w != target.Width() || backdrop->h != target.Height() ||
        backdrop->format->format != target.surface->format->format) {
        backdrop.reset(
            SDL_CreateRGBSurfaceWithFormat(0, target.Width(), target.Height(), 32, target.surface->format->format));
        if (!backdrop) return false;
        SDL_SetSurfaceBlendMode(backdrop.get(), SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(target.surface, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect screen{0, 0, target.Width(), target.Height()};
    for (std::size_t i = 0; i < count; ++i) runner.Run(commands[i], screen);
    runner.Flush();
    SDL_SetClipRect(target.surface, nullptr);
    SDL_SetClipRect(backdrop.get(), nullptr);
    SDL_Rect all = screen;
    SDL_BlitSurface(target.surface, nullptr, backdrop.get(), &all);
    for (std::size_t i = count; i < commands.size(); ++i) runner.Run(commands[i], screen);
    runner.Flush();
    runner.SetClip(nullptr);
    backdropCount = count;
    backdropPrefix.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void FrameRecorder::Redraw(const std::vector<SDL_Rect>& areas) {
    for (const SDL_Rect& area : areas) {
        // Whatever lies under the last opaque command covering the area is not seen.
        std::size_t first = 0;
        for (std::size_t i = commands.size(); i-- > 0;)
            if (commands[i].opaque && Contains(commands[i].bounds, area)) {
                first = i;
                break;
            }
        if (first < backdropCount) {
            // The backdrop holds the screen as the first commands leave it.
            runner.Flush();
            SDL_SetClipRect(target.surface, &area);
            SDL_Rect from = area, to = area;
            SDL_BlitSurface(backdrop.get(), &from, target.surface, &to);
            first = backdropCount;
        }
        for (std::size_t i = first; i < commands.size(); ++i)
            if (SDL_HasIntersection(&commands[i].bounds, &area)) runner.Run(commands[i], area);
    }
    runner.Flush();
    runner.SetClip(nullptr);
}

void FrameRecorder::Submit(DrawCommand command) {
    const SDL_Rect screen{0, 0, target.Width(), target.Height()};
    if (!SDL_HasIntersection(&command.bounds, &screen)) return;
    if (recording) {
        commands.push_back(std::move(command));
        return;
    }
    // Drawn at once: the target no longer shows the last recorded frame.
    drawnValid = false;
    runner.Run(command, screen);
    runner.Flush();
    runner.SetClip(nullptr);
}

} // namespace Platform
