#pragma once
// Fits a background image to screens taller (or wider) than the 16:9 reference,
// once, on its first frame: the image takes the canvas height at the scaler's
// reference aspect, or the canvas width when that is still narrower, so it covers
// the canvas both ways; it is then centred on the UI manager's container. On a
// 16:9 screen, or without a canvas scaler, it does nothing.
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
