#pragma once
// One cell of the board and its view: where it sits (row, column), who holds it, and the
// disc picture that shows it.
//
// A cell view is made from the cell template by the Board, which assigns it to the grid
// with InitCell and keeps it for as long as the board lives. Before that it is free
// (row and column -1). At creation the view binds its child "img" (the disc picture) and
// hides it, and its optional child "imgSymbol" (the side's symbol over the disc, shown with
// the disc while symbols are on, see DiscSymbol), and its optional child "imgWin" (the ring that
// marks a disc of the winning line, hidden until SetWinMark). A tap on the view asks for a drop in the cell's column: it broadcasts
// CELL_CLICKED with the column on the game bus, but only while the match is Ready.
#include <cstdint>

#include "game/search/CellState.h"
#include "game/search/GridPos.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class Image;
}

class Board;

class Cell : public Platform::Component, public Platform::IPointerHoverHandler {
public:
    using CellState = ::CellState;

    std::int32_t col = -1;
    std::int32_t row = -1;
    CellState myState = CellState::None;
    // The disc picture; a child of this view, bound at creation.
    Platform::Image* img = nullptr;
    // The symbol over the disc; absent in a template without one.
    Platform::Image* imgSymbol = nullptr;
    // The winning line's ring over the disc (outlined dark inside and out, so it shows on either
    // colour and on the frame); absent in a template without one. The board may move it into a
    // layer of its own; it stays this cell's, placed over the disc whenever it is shown.
    Platform::GameObject* imgWin = nullptr;
    // Disc colours of User1 and User2, values of the cell template.
    Platform::Color clUser1{0.933f, 0.298f, 0.384f, 1};
    Platform::Color clUser2{1, 0.78f, 0.24f, 1};

    // Assigns the view to (row valueX, column valueY) holding `state`, makes it tappable and
    // names it "CELL_GAME_<row>x<col>".
    void InitCell(std::int32_t valueX, std::int32_t valueY, CellState state);
    // Gives the view a button without visual transition (when it has none) that calls OnButtonClicked.
    void SetClicked();
    // Broadcasts CELL_CLICKED with `col` when the board's match state is Ready.
    void OnButtonClicked();
    // Shows the disc in the colour of `myState`.
    void SetActiveState();
    // Marks the disc as one of the winning line (a bold ring, disc and ring pulsing, whatever
    // the colours or symbols), or takes the mark off.
    void SetWinMark(bool isOn);
    bool IsWinMarked() const;
    // Empty again: disc hidden and white, state None, no win mark; row and column stay.
    void ResetCell();
    // As ResetCell, and free (row and column -1).
    void Clear();
    bool IsFree() const { return col < 0 || row < 0; }
    GridPos Pos() const { return {row, col}; }
    bool IsDiscShown() const;
    // Symbols on or off; a shown disc takes or drops its symbol at once.
    void SetShowSymbol(bool isOn);
    bool IsSymbolShown() const;

    // The pointer over the view asks the board for a faint disc in its column (Board::ShowHover).
    void OnPointerHover() override;
    void OnPointerHoverEnd() override;

    // The board whose match state the cell's taps consult.
    void SetBoard(Board* owner) { board = owner; }

protected:
    void Awake() override;

private:
    Platform::ObjectRef<Board> board;
    void ShowSymbol();

    bool hasTapHandler = false;
    bool isShowSymbol = false;
};
