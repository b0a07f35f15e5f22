#pragma once
// The root of a UI tree drawn over the screen ("screen space overlay").
//
// A canvas must sit on a root object. Its rectangle covers the screen: pivot (0.5, 0.5)
// at the screen's centre, size = screen / scale in UI units, localScale = scale, so
// world units below it are screen pixels with the origin at the bottom-left and a
// child's local position is measured from the screen's centre. The scale comes from
// the object's CanvasScaler (1 without one). The fit is applied when the canvas
// wakes, when its scaler is enabled, and by UIRenderSystem before input and before
// drawing each frame, so resizes reach layout within the frame.
//
// Drawing order: root canvases by sortingOrder (lower first), then in scene and
// hierarchy order; inside a canvas, hierarchy order (a later sibling on top). A canvas
// below another canvas is drawn as part of the outer tree.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class CanvasScaler;

class Graphic;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // True when no active, enabled canvas sits above this one.
    bool IsRootCanvas() const;
    // UI units to screen pixels.
    float ScaleFactor() const;
    // The canvas's size in UI units.
    Vector2 Size() const;
    // Sets the rectangle as described above for `screen` pixels at `scale`.
    void Fit(Vector2 screen, float scale);
    // Fits every root canvas to Screen::Size() with its scaler's scale.
    static void FitAll();
    // Fits this canvas to the screen with the scaler's scale (1 without one); a scaler that
    // fits the safe area leaves the edges an overlay reserved free.
    void FitToScreen(const CanvasScaler* scaler);

    // Active, enabled root canvases of the loaded scenes, in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // Every active, enabled graphic under the root canvases, in drawing order (the last
    // drawn is topmost), with the effective alpha of its groups. Includes graphics whose
    // alpha is 0: alpha alone does not hide an element from touches.
    static void ForEachGraphic(const std::function<void(Graphic&, float groupAlpha)>& visit);

protected:
    void Awake() override;
};

} // namespace Platform
