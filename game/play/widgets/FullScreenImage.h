#pragma once
// Fits a background image to screens taller (or wider) than the 16:9 reference, on its
// first frame: the image takes the canvas height at its picture's aspect (the scaler's
// reference aspect when it shows no picture), or the canvas width when that is still
// narrower, so it covers the canvas both ways; it is then centred on the UI manager's
// container. On a 16:9 screen, or without a canvas scaler, it keeps its size and place.
//
// A desktop window can change shape at any time: whenever the canvas size differs from
// the one of the last fit, the image goes back to its template size and place and is
// fitted again, so it keeps covering the window. OnChangedSize is told only about the
// first fit.
//
// Whatever the screen, its picture keeps its own aspect and covers the image's
// rectangle, cut at the edges: the pictures are drawn for tall phones, and stretched to
// the reference shape they would look squashed.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEvent.h"

class FullScreenImage : public Platform::Component {
public:
    // Told the image's new size once, after the first fit; then dropped. May be empty.
    Platform::UIEvent<Platform::Vector2> OnChangedSize;

protected:
    void Start() override;
    void Update() override;

private:
    // Fits for the current screen; false when the fit does nothing (16:9, no scaler).
    bool Fit();

    Platform::Vector2 templateSize{}, templatePosition{};
    std::optional<Platform::Vector2> fittedCanvas; // the canvas size of the last fit
};
