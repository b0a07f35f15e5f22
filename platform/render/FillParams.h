#pragma once
// How much of a picture a filled image shows.
namespace Platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
struct FillParams {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    bool clockwise = true; // radial only
    float amount = 1;      // 0..1; clamped when drawn
};

} // namespace Platform
