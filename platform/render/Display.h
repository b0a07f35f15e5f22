#pragma once
// Where the game is drawn: a resizable window, or an offscreen surface for headless
// runs, tests and screenshots.
//
// A headless display needs no video driver and no X server: it draws in software into
// a memory surface and never starts SDL's video subsystem. A window display starts the
// video subsystem, draws in software into the window's surface and shows the changed
// rectangles (Present); it fails with a message when there is no display to open it on. Either way the Display owns its Renderer, and sets the
// Screen size. Input from the window reaches InputQueue through PumpEvents().
// Main thread only; one display at a time.
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "platform/core/Math.h"
#include "platform/render/InputQueue.h"

struct SDL_Window;
struct SDL_Surface;

namespace Platform {

class Renderer;

struct DisplayOptions {
    int width = 540; // portrait phone proportions
    int height = 960;
    bool headless = false;
    std::string title = "Four in a Row";
    // The smallest size a window can be dragged to (or opened at: a smaller request
    // grows to it): a small phone's width, and a height that still leaves the game's
    // smallest text legible (about 8 px). Headless surfaces take any size.
    int minWidth = 360;
    int minHeight = 480;
    // A PNG the window shows as its icon (title bar, task switcher); none when empty. A file
    // that does not load leaves the window without one and logs a warning.
    std::string iconFile;
    // The window's class (X11) and app id (Wayland), by which a desktop matches the window to
    // its desktop entry; SDL's default (the executable's name) when empty, and a class the
    // environment already sets (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
    std::string windowClass;
};

class Display {
public:
    struct OpenResult {
        std::unique_ptr<Display> display;
        std::string error; // why no display was made; empty on success
        explicit operator bool() const { return display != nullptr; }
    };
    static OpenResult Open(const DisplayOptions& options);
    // Shorthand for a headless display of the given size.
    static std::unique_ptr<Display> OpenHeadless(int width, int height);

    ~Display();
    Display(const Display&) = delete;
    // Whether `display` is a display that is still open, for observers that keep a
    // pointer across frames (the UI render system).
    static bool IsOpen(const Display* display);
    Display& operator=(const Display&) = delete;

    bool IsHeadless() const { return window == nullptr; }
    int Width() const;
    int Height() const;
    Vector2 Size() const;
    Renderer& GetRenderer() { return *renderer; }

    // Turns the window's pending events into input (mouse = finger, typed text,
    // editing keys), follows resizes, and notes quit requests. Returns false once a
    // quit was requested. Headless displays have no events: it only reports quit.
    bool PumpEvents();
    // Sleeps until the window has an event or `seconds` have passed (infinity: no limit), and
    // leaves the event queued for PumpEvents. WakeWaiting() ends the wait from any thread.
    void WaitForEvent(double seconds);
    static void WakeWaiting();
    // Shows the window the rectangles of its surface that changed (SDL pixels, top-left);
    // the whole window after it was uncovered. Nothing for a headless display.
    void Present(const std::vector<SDL_Rect>& changed);
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }

    // Turns vertical sync on or off for every open window (QualitySettings).
    static void ApplyVSync(bool on);

    // Feeds a pointer event as if the finger did it (tests, automation scripts).
    // Position in screen pixels, origin at the bottom-left.
    void InjectPointer(PointerEvent::Type type, Vector2 position);

private:
    Display() = default;
    // SDL's window coordinates (top-left, pixel rows) to ours (bottom-left, pixel centres).
    Vector2 FromWindow(int x, int y) const;

    SDL_Window* window = nullptr;   // owned; null when headless
    SDL_Surface* surface = nullptr; // owned; the headless target
    std::unique_ptr<Renderer> renderer;
    bool videoStarted = false;
    bool quitRequested = false;
    bool wholePresent = true; // the window shows nothing of ours yet
};

} // namespace Platform
