#pragma once
// The drawing order of the canvases that draw over the game, bottom to top: a canvas of a
// higher sorting order draws over, and takes touches before, one of a lower order. The game's
// screens and popups sit at GAME. The stand-ins' templates (assets/Platform) carry these numbers
// in their Canvas's "sortingOrder", which the stand-ins' tests compare with this list; code that
// makes a canvas of its own takes its number from here.
namespace Platform {

struct CanvasOrder {
    static constexpr int GAME = 0;
    // The test banner: over the game's UI, under every stand-in screen.
    static constexpr int BANNER = 1000;
    // The consent form, which waits over the game until answered.
    static constexpr int CONSENT_FORM = 2000;
    // The service stand-ins' screens: the leaderboards and the review dialog.
    static constexpr int SERVICE_SCREEN = 2500;
    // A short notice, over the screens it speaks of.
    static constexpr int TOAST = 2600;
    // The developer console: over everything of the game and the stand-ins but a full-screen ad,
    // which covers everything and takes every touch, as on a phone.
    static constexpr int CONSOLE = 2900;
    static constexpr int FULL_SCREEN_AD = 3000;
};

static_assert(CanvasOrder::GAME < CanvasOrder::BANNER && CanvasOrder::BANNER < CanvasOrder::CONSENT_FORM &&
                  CanvasOrder::CONSENT_FORM < CanvasOrder::SERVICE_SCREEN &&
                  CanvasOrder::SERVICE_SCREEN < CanvasOrder::TOAST && CanvasOrder::TOAST < CanvasOrder::CONSOLE &&
                  CanvasOrder::CONSOLE < CanvasOrder::FULL_SCREEN_AD,
              "the list runs bottom to top");

} // namespace Platform
