#pragma once
// Decides the scale of the canvas on the same object (UI units to screen pixels).
//
// ScaleWithScreenSize, by screenMatchMode:
// - MatchWidthOrHeight: scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), m)
//   with m = matchWidthOrHeight in [0, 1]: 0 keeps the reference width across the
//   screen, 1 the reference height, values between blend the two in log space.
// - Expand: scale = min(screenW / refW, screenH / refH): the whole reference rectangle
//   fits on the screen whatever its shape, and the canvas grows beyond it on the
//   longer side (a tall phone gets extra height, a landscape window extra width).
// - Shrink: scale = max(...): the reference rectangle covers the screen, cut on one side.
// ConstantPixelSize: scale = scaleFactor (1 by default), whatever the screen.
// fitSafeArea: the canvas fits the screen less the edges an overlay reserved (a banner ad,
// Screen::SetReservedEdges), so nothing of it lies under the overlay.
// The canvas then measures screen / scale in UI units (see Canvas).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080, 1920}; // the game's portrait layout size
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
    bool fitSafeArea = false;

    // The scale for a screen of `screen` pixels; 1 when the sizes are not positive.
    float ScaleFor(Vector2 screen) const;
    // Fits the canvas on this object to the current screen size now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

} // namespace Platform
