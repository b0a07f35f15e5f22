#pragma once
// The falling disc of the board: the one picture that moves during a drop or a lift.
// It tints the Image on its own object with the colour of the side whose disc it shows, and
// gives its optional child "imgSymbol" that side's symbol (shown while symbols are on).
#include "game/search/CellState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {
class Image;
}

class Circle : public Platform::Component {
public:
    // Values of the template; the same pair as the cells'.
    Platform::Color clUser1{0.933f, 0.298f, 0.384f, 1};
    Platform::Color clUser2{1, 0.78f, 0.24f, 1};

    // clUser1 for User1, clUser2 for any other state; the symbol follows.
    void SetColor(CellState state);
    void SetShowSymbol(bool isOn);
    // The colour it shows now (the last side set), white without an image.
    Platform::Color CurrentColor() const;

protected:
    void Awake() override;

private:
    void ShowSymbol();

    Platform::Image* imgSymbol = nullptr;
    CellState side = CellState::User1;
    bool isShowSymbol = false;
};
