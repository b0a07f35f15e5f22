#pragma once
// Fits a background image to screens taller (or wider) than the 16:9 reference,
// once, on its first frame: the image takes the canvas height at its picture's aspect
// (the scaler's reference aspect when it shows no picture), or the canvas width when
// that is still narrower, so it covers the canvas both ways; it is then centred on the
// UI manager's container. On a 16:9 screen, or without a canvas scaler, it keeps its
// size and place.
//
// Whatever the screen, its picture keeps its own aspect and covers the image's
// rectangle, cut at the edges: the pictures are drawn for tall phones, and stretched to
// the reference shape they would look squashed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEvent.h"

class FullScreenImage : public Platform::Component {
public:
    // Told the image's new size once, after the fit; then dropped. May be empty.
    Platform::UIEvent<Platform::Vector2> OnChangedSize;

protected:
    void Start() override;
};
