#pragma once
// The falling disc of the board: the one picture that moves during a drop or a lift.
// It tints the Image on its own object with the colour of the side whose disc it shows.
#include "game/rules/CellState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Circle : public Platform::Component {
public:
    // Values of the template; the same pair as the cells'.
    Platform::Color clUser1{1, 0.31f, 0.39f, 1};
    Platform::Color clUser2{1, 0.78f, 0.24f, 1};

    // clUser1 for User1, clUser2 for any other state.
    void SetColor(CellState state);
    // The colour it shows now (the last side set), white without an image.
    Platform::Color CurrentColor() const;
};
