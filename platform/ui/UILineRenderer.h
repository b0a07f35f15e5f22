#pragma once
// A thick line through points, for marks such as the winning line across the board.
//
// Points are in the element's own local units, relative to its rectangle's pivot
// (the same units as the local positions of its siblings when the element sits at
// local position 0 with unit scale under their parent). lineThickness is in UI units.
// Segments get round caps and joins. Lines let touches through by default.
#include <vector>

#include "platform/ui/Graphic.h"

namespace Platform {

class UILineRenderer : public Graphic {
public:
    UILineRenderer() { raycastTarget = false; }

    std::vector<Vector2> points;
    float lineThickness = 2;

    void Draw(Renderer& renderer, float alpha) override;
};

} // namespace Platform
