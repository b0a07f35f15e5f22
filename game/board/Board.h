#pragma once
// The 7 x 6 board of a match: its model (who holds each cell, the disc counts) and its view
// (42 cell views, the falling disc, the win line) in one component.
//
// Sections: building; match bracket (Init / Clean); moves (AddCell / RemoveCell); reset and
// win line; what the rules read.
//
// Lifecycle: at creation (Awake) the board binds its children "container" (lays out the cell
// views in lines of 7 from the top-left), "circle" (the falling disc, with a Circle and an
// Image) and "line" (the win line, a UILineRenderer), and its optional child "marks" (where
// the cells' winning rings go, so that they are drawn over the board's frame, under the line),
// names itself "BOARD_GAME" (an enclosing
// template binds it earlier, by the name it gives it), makes the
// 42 cell views from the template at `cell` and wires the columns and rows over them. The
// k-th view (creation order) becomes row 5 - k / 7, column k % 7, so the first line on
// screen is row 5. The views live as long as the board.
//
// A move animates for TIME_MOVE_CIRCLE seconds with the match Freezing. A drop ends in
// SWITCH_TURN, or (the match over) in FINISHED_GAME {"win": bool, "state": CellState} with
// the match Finished; a lift ends with the match Ready and, when the undo manager's Count is
// above 0, one chained Undo. Refused moves change nothing, play nothing and send nothing;
// they return false so a command knows its drop did not happen.
//
// The match state is the match screen's; the screen binds it with BindState. Unbound, the
// board keeps a state of its own (a board used on its own, as in tests).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Payload.h"
#include "game/board/PipeCol.h"
#include "game/board/PipeRow.h"
#include "game/rules/GameState.h"
#include "game/search/BoardGrid.h"
#include "game/search/CellState.h"
#include "game/search/Constant.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Image;
class GameObject;
} // namespace Platform

class Cell;
class Checker;
class Circle;

class Board : public Platform::Component {
public:
    // Height, in UI units, above a column's top cell where a falling disc starts and where a
    // lifted disc goes (clear of the frame, whose plate ends 90 units above that cell).
    static constexpr float DROP_HEIGHT = 200.0f;
    // How much of the side's colour the hover disc shows.
    static constexpr float HOVER_ALPHA = 0.35f;

    // Resource path of the cell template (a template property).
    std::string cell = "Prefabs/UI/Cell";
    // Bound children; observers of objects the board's view owns.
    Platform::GameObject* circle = nullptr;
    Platform::GameObject* line = nullptr;
    Platform::GameObject* container = nullptr;
    // The layer of the winning rings, over the frame; absent in a template without one.
    Platform::GameObject* marks = nullptr;
    // The faint disc of the pointer's column; absent in a template without one.
    Platform::Image* hover = nullptr;
    // Who may drop now, for the hover disc: the side to move while a person may move, else
    // None (no hover disc). Set by the match screen; None while unset.
    std::function<CellState()> hoverSide;

    std::vector<PipeCol> listCols;
    std::vector<PipeRow> listRows;
    // [row][column], row 0 at the bottom; views owned by `container`.
    std::array<std::array<Cell*, Constant::NUM_COL_BOARD>, Constant::NUM_ROW_BOARD> myCells{};

    Board();
    ~Board() override;

    // --- match bracket ---
    // Registers OnResetGame for REST_GAME (when the bus exists) and empties the board.
    void Init();
    // Hides the win line and the falling disc; unregisters from REST_GAME.
    void Clean();

    // --- moves ---
    // Drops a disc of `state` (User1 or User2) into column `col`. False, with nothing changed,
    // for a column outside 0..6, a full column, a state of None, or while Freezing.
    bool AddCell(std::int32_t col, CellState state);
    // Lifts the top disc out of column `col`. False, with nothing changed, for a column outside
    // 0..6, an empty column, or while Freezing.
    bool RemoveCell(std::int32_t col);

    // The faint disc of the side to move in the cell a drop into `col` would fill, while the
    // match is Ready and hoverSide names a side; -1 (or a full column) hides it. A drop, a
    // lift, a reset and the end of the match hide it too.
    void ShowHover(std::int32_t col);

    // --- reset and win line ---
    // Empties every cell (names and places kept), hides the win line, counts back to 0.
    void OnResetGame(const Payload& data);
    // Shows the win line from the first to the last cell of `cells` in the falling disc's
    // colour (the winner's), drawn over everything else on the board, the cells' rings next.
    void DrawLine(const std::vector<Cell*>& cells, CellState state);

    // Symbols on every disc (shown and falling) or on none; a template without symbol
    // pictures shows none.
    void SetShowSymbols(bool isOn);
    bool IsShowSymbols() const { return isShowSymbols; }

    // --- what the rules read ---
    // Discs on the board (committed moves).
    std::int32_t NumMove() const { return grid.NumMove(); }
    // The cells as plain data, always in step with the views.
    const BoardGrid& Grid() const { return grid; }
    Cell* CellAt(GridPos pos) const { return myCells[pos.row][pos.col]; }
    Checker& GetChecker() const { return *checker; }

    GameState& MyState() { return boundState ? *boundState : ownState; }
    GameState MyState() const { return boundState ? *boundState : ownState; }
    // The match screen hands its state; the board reads and writes it from then on.
    void BindState(GameState& state) { boundState = &state; }
    void UnbindState() { boundState = nullptr; }

protected:
    void Awake() override;

private:
    void DrawBoard();
    // The last active free cell view under the container, cleared; a new view when there is none.
    Cell* GetCell();
    Cell* MakeCellView();
    Circle& FallingDisc() const;
    // Starts the falling disc's vertical move to world y `targetY`.
    void MoveFallingDisc(float targetY, void (Board::*onArrive)(Cell*, CellState), Cell* cellArg, CellState state);
    void OnDropLanded(Cell* bottom, CellState state);
    void OnLiftEnded(Cell* top, CellState state);
    float DropHeightInPixels() const;

    BoardGrid grid;
    std::unique_ptr<Checker> checker;
    GameState ownState = GameState::None;
    GameState* boundState = nullptr;
    bool isShowSymbols = false;
};
