#pragma once
// The size of the drawing surface in pixels, as game code sees it.
//
// The Display sets it when it opens and whenever the window is resized; before any
// display opens it reads 540 x 960, the portrait size the game is laid out for.
// Canvases fit themselves to it.
#include "platform/core/Math.h"

namespace Platform {

class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size();
    static void SetSize(int width, int height);

    // Pixels at the top and bottom edges that an overlay keeps for itself (a banner ad);
    // canvases that fit the safe area leave them free. Clamped to the screen's height.
    static void SetReservedEdges(float top, float bottom);
    static float ReservedTop();
    static float ReservedBottom();
};

} // namespace Platform
