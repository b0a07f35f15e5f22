#pragma once
// A banner's size in density-independent points. The stand-in's screen has 360 points
// across, whatever its pixel width (a phone of density width / 360).
namespace Platform {

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive banner for the current orientation at `width` points
    // (FullWidth: the screen's width): 50 to 90 points high, at most 15 % of the screen.
    static AdSize CurrentOrientationAnchoredAdaptive(int width);
    // Screen pixels per point on this screen.
    static float Density();
};

} // namespace Platform
