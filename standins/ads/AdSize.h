#pragma once
// A banner's size in density-independent points.
//
// The stand-in's screen is a phone held upright while the window is at least as tall as the
// game's portrait shape (9:16): 360 points across, a density of width / 360, whatever the
// window's pixels. A window wider than that is a desktop's screen, one pixel a point, so a wide
// window gets the banner a desktop display would (the full width, 90 points high at most)
// instead of a phone's strip blown up to its width.
namespace Platform {

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    // Made for the screen's whole width (the anchored adaptive banner of FullWidth): shown, it is
    // sized again for the screen whenever the window's width or height changes.
    bool fullWidth = false;

    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive banner for the current orientation at `width` points
    // (FullWidth: the screen's width): 50 to 90 points high, at most 15 % of the screen.
    static AdSize CurrentOrientationAnchoredAdaptive(int width);
    // Screen pixels per point on this screen.
    static float Density();
};

} // namespace Platform
