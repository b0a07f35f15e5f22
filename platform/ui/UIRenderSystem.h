#pragma once
// Draws the UI of the loaded scenes once per frame.
//
// Install() adds two Engine hooks: in the Input phase it fits every root canvas to
// the screen (so hit tests after a resize see the new layout); in the Render phase
// it fits them again, draws a frame and presents what changed (window), or, headless,
// owes the frame to the offscreen surface: it is drawn when something reads the
// surface (a screenshot, a pixel check), so runs that read nothing draw nothing
// (SetDrawEveryFrame(true) draws each frame, for frame benchmarks). Update, layout
// and input are the same either way. Hooks installed before this one in the Render
// phase (layout) run before the drawing.
//
// A frame: clear to the clear colour; for each root canvas in drawing order, each
// active, enabled graphic in hierarchy order (a later sibling on top) is drawn with
// alpha = the effective alpha of its groups; elements whose group alpha is 0 are
// skipped. A display closed before Uninstall() simply stops the drawing (the system
// checks that its display is still open). Main thread only.
#include <string>

#include "platform/core/Math.h"

namespace Platform {

class Display;
class Renderer;

class UIRenderSystem {
public:
    static void Install(Display& display);
    static void Uninstall();
    static bool IsInstalled();

    // Draws one frame now without presenting it; does nothing when not installed.
    static void DrawFrame();
    // Saves what the screen shows now (the last drawn frame) as PNG.
    static bool Screenshot(const std::string& path, std::string* why = nullptr);

    static void SetClearColor(Color color);
    // Headless: draw every frame instead of when the surface is read.
    static void SetDrawEveryFrame(bool every);
    // The installed display's renderer, or nullptr.
    static Renderer* ActiveRenderer();
};

} // namespace Platform
