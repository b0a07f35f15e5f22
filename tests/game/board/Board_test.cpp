#include "game/board/Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MatchFixture.h"
#include "game/board/Cell.h"
#include "game/board/Checker.h"
#include "game/board/DiscSymbol.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/UILineRenderer.h"

namespace {

using Platform::Vector2;

class BoardTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        board = &MakeBoard();
        Platform::AudioBackend::ClearHistory();
        events.clear();
    }

    // Everything a refused move must leave alone.
    struct Snapshot {
        BoardGrid grid;
        std::vector<int> columns;
        GameState state;
        std::size_t sounds, busEvents;
        bool discShown;
    };
    Snapshot Take() const {
        Snapshot s{board->Grid(),    {},
                   board->MyState(), Platform::AudioBackend::History().size(),
                   events.size(),    board->circle->ActiveSelf()};
        for (const PipeCol& c : board->listCols) s.columns.push_back(c.numMove);
        return s;
    }
    void ExpectUnchanged(const Snapshot& before) const {
        const Snapshot after = Take();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c) EXPECT_EQ(after.grid.At(r, c), before.grid.At(r, c)) << r << "x" << c;
        EXPECT_EQ(after.grid.NumMove(), before.grid.NumMove());
        EXPECT_EQ(after.columns, before.columns);
        EXPECT_EQ(after.state, before.state);
        EXPECT_EQ(after.sounds, before.sounds) << "a refusal plays nothing";
        EXPECT_EQ(after.busEvents, before.busEvents) << "a refusal sends nothing";
        EXPECT_EQ(after.discShown, before.discShown);
    }
    void FillColumn(int col) {
        for (int i = 0; i < 6; ++i) Drop(*board, col, i % 2 ? CellState::User2 : CellState::User1);
    }
    // Screen position of a hole of the frame, from the board's centre: 140 units apart, in UI
    // units at the canvas scale of 0.5.
    Vector2 HoleCentre(int row, int col) const {
        const Platform::Vector3 centre = board->gameObject().Rect().Position();
        return {centre.x + 0.5f * 140 * (col - 3), centre.y + 0.5f * 140 * (row - 2.5f)};
    }

    Board* board = nullptr;
};

TEST_F(BoardTest, BuildsFortyTwoNamedCellsOverTheFrameHolesFirstScreenLineIsRowFive) {
    EXPECT_EQ(board->gameObject().Name(), "BOARD_GAME");
    ASSERT_EQ(board->container->ChildCount(), 42u);
    for (std::size_t k = 0; k < 42; ++k) {
        const Cell* cell = board->container->Child(k)->GetComponent<Cell>();
        const int row = 5 - static_cast<int>(k) / 7, col = static_cast<int>(k) % 7;
        ASSERT_EQ(cell->row, row);
        ASSERT_EQ(cell->col, col);
        EXPECT_EQ(cell->gameObject().Name(), "CELL_GAME_" + std::to_string(row) + "x" + std::to_string(col));
        EXPECT_EQ(board->myCells[row][col], cell);
        EXPECT_EQ(board->listCols[col].cells[row], cell);
        EXPECT_EQ(board->listRows[row].cells[col], cell);
        EXPECT_FALSE(cell->IsDiscShown());
        const Vector2 at = cell->Rect().Position();
        const Vector2 hole = HoleCentre(row, col);
        EXPECT_NEAR(at.x, hole.x, 0.5f) << cell->gameObject().Name();
        EXPECT_NEAR(at.y, hole.y, 0.5f) << cell->gameObject().Name();
    }
    EXPECT_FALSE(board->circle->ActiveSelf());
    EXPECT_FALSE(board->line->ActiveSelf());
}

TEST_F(BoardTest, RefusedMovesChangeNothingPlayNothingSendNothing) {
    FillColumn(4);
    Drop(*board, 1, CellState::User1);
    board->MyState() = GameState::Ready;
    Platform::AudioBackend::ClearHistory();
    events.clear();

    struct Case {
        const char* what;
        bool lift;
        int col;
        GameState state;
    };
    const Case cases[] = {
        {"drop left of the board", false, -1, GameState::Ready},
        {"drop right of the board", false, 7, GameState::Ready},
        {"drop into a full column", false, 4, GameState::Ready},
        {"drop while Freezing", false, 0, GameState::Freezing},
        {"drop of no side", false, 0, GameState::Ready},
        {"lift left of the board", true, -1, GameState::Ready},
        {"lift right of the board", true, 7, GameState::Ready},
        {"lift from an empty column", true, 0, GameState::Ready},
        {"lift while Freezing", true, 1, GameState::Freezing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->MyState() = c.state;
        const Snapshot before = Take();
        const CellState side = std::string(c.what) == "drop of no side" ? CellState::None : CellState::User2;
        EXPECT_FALSE(c.lift ? board->RemoveCell(c.col) : board->AddCell(c.col, side));
        Advance(kMove);
        ExpectUnchanged(before);
    }
}

TEST_F(BoardTest, DropFallsBehindTheFrameForHalfASecondThenPassesTheTurn) {
    board->MyState() = GameState::Ready;
    ASSERT_TRUE(board->AddCell(3, CellState::User2));
    Cell* landing = board->myCells[0][3];
    EXPECT_EQ(board->MyState(), GameState::Freezing);
    EXPECT_EQ(landing->myState, CellState::User2);
    EXPECT_EQ(board->NumMove(), 1);
    EXPECT_EQ(board->listCols[3].numMove, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{kFall});
    EXPECT_TRUE(board->circle->ActiveSelf());
    EXPECT_EQ(board->circle->SiblingIndex(), 0u) << "drawn before the cells and the frame";
    EXPECT_FALSE(landing->IsDiscShown()) << "the cell shows its disc once it has landed";
    const float start = board->circle->Rect().Position().y;
    EXPECT_NEAR(start, board->myCells[5][3]->Rect().Position().y + Board::DROP_HEIGHT * 0.5f, 1.0f);

    Advance(0.4);
    EXPECT_TRUE(board->circle->ActiveSelf());
    EXPECT_EQ(CountEvents(ListenType::SWITCH_TURN), 0);
    Advance(0.1 + 2.0 / 30);
    EXPECT_FALSE(board->circle->ActiveSelf());
    EXPECT_TRUE(landing->IsDiscShown());
    EXPECT_EQ(CountEvents(ListenType::SWITCH_TURN), 1);
    EXPECT_EQ(CountEvents(ListenType::FINISHED_GAME), 0);
    EXPECT_EQ(board->MyState(), GameState::Freezing) << "the match controller hands the turn over";
}

TEST_F(BoardTest, RunsLongerThanFourAreReportedWholeAndTheLineJoinsTheirEnds) {
    struct Case {
        std::vector<int> before; // User1 discs in row 0, dropped in this order
        int last;
        int firstCol, lastCol;
    };
    // The seven-cell row needs a match that went on past a four (the board itself does not stop).
    const Case cases[] = {{{0, 1, 3, 4}, 2, 0, 4}, {{0, 1, 3, 4, 5, 6}, 2, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastCol - c.firstCol + 1);
        board->OnResetGame({});
        for (int col : c.before) Drop(*board, col, CellState::User1);
        board->line->SetActive(false);
        events.clear();
        Drop(*board, c.last, CellState::User1);

        EXPECT_EQ(board->MyState(), GameState::Finished);
        const BusEvent* finished = LastEvent(ListenType::FINISHED_GAME);
        ASSERT_NE(finished, nullptr);
        EXPECT_EQ(finished->data.Field("win").Get<bool>(), true);
        EXPECT_EQ(finished->data.Field("state").Get<CellState>(), CellState::User1);
        std::vector<Cell*> run;
        ASSERT_TRUE(board->GetChecker().CheckWin(*board->myCells[0][c.last], run));
        ASSERT_EQ(run.size(), static_cast<std::size_t>(c.lastCol - c.firstCol + 1));
        for (std::size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i]->col, c.firstCol + static_cast<int>(i));
        // Every disc of the run is marked, and only those.
        int marked = 0;
        for (const auto& row : board->myCells)
            for (Cell* cell : row) marked += cell->IsWinMarked();
        EXPECT_EQ(marked, static_cast<int>(run.size()));
        // Their rings lie over the frame (which covers the cells), each on its own disc.
        ASSERT_NE(board->marks, nullptr);
        EXPECT_EQ(board->marks->SiblingIndex(), board->gameObject().ChildCount() - 2) << "over all but the line";
        for (Cell* cell : run) {
            EXPECT_TRUE(cell->IsWinMarked());
            ASSERT_NE(cell->imgWin, nullptr);
            EXPECT_EQ(cell->imgWin->Parent(), board->marks);
            EXPECT_NEAR(cell->imgWin->Rect().Position().x, HoleCentre(0, cell->col).x, 0.5f);
            EXPECT_NEAR(cell->imgWin->Rect().Position().y, HoleCentre(0, 0).y, 0.5f);
        }

        ASSERT_TRUE(board->line->ActiveSelf());
        EXPECT_EQ(board->line->SiblingIndex(), board->gameObject().ChildCount() - 1) << "drawn over everything";
        const auto* line = board->line->GetComponent<Platform::UILineRenderer>();
        ASSERT_EQ(line->points.size(), 2u);
        const Vector2 from = line->Rect().LocalToWorld(line->points[0]);
        const Vector2 to = line->Rect().LocalToWorld(line->points[1]);
        EXPECT_NEAR(from.x, HoleCentre(0, c.firstCol).x, 0.5f);
        EXPECT_NEAR(to.x, HoleCentre(0, c.lastCol).x, 0.5f);
        EXPECT_NEAR(from.y, HoleCentre(0, 0).y, 0.5f);
        EXPECT_EQ(line->color, board->myCells[0][0]->clUser1) << "the winner's colour";
    }
}

TEST_F(BoardTest, TheFortySecondDiscIsADrawEvenWhenItCompletesALine) {
    // An alternating match with no four until its last disc, which makes one.
    const int moves[] = {3, 1, 5, 0, 3, 4, 2, 6, 0, 0, 0, 0, 2, 0, 6, 5, 5, 5, 5, 3, 6,
                         3, 2, 2, 6, 4, 5, 1, 2, 6, 6, 2, 4, 1, 4, 4, 1, 3, 1, 1, 4, 3};
    for (int i = 0; i < 41; ++i) Drop(*board, moves[i], i % 2 ? CellState::User2 : CellState::User1);
    EXPECT_EQ(CountEvents(ListenType::FINISHED_GAME), 0);
    Cell* last = board->listCols[3].GetEmptyBottom();
    ASSERT_NE(last, nullptr);
    Drop(*board, 3, CellState::User2);
    std::vector<Cell*> run;
    ASSERT_TRUE(board->GetChecker().CheckWin(*last, run)) << "the last disc does complete a line";

    const BusEvent* finished = LastEvent(ListenType::FINISHED_GAME);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->data.Field("win").Get<bool>(), false);
    EXPECT_EQ(finished->data.Field("state").Get<CellState>(), CellState::None);
    EXPECT_EQ(board->MyState(), GameState::Finished);
    EXPECT_FALSE(board->line->ActiveSelf());
    EXPECT_EQ(board->NumMove(), 42);
}

TEST_F(BoardTest, ALiftUndoesADropAndEndsReady) {
    Drop(*board, 2, CellState::User1);
    Drop(*board, 5, CellState::User2);
    Drop(*board, 5, CellState::User1);
    board->MyState() = GameState::Ready;
    Platform::AudioBackend::ClearHistory();

    for (int col : {5, 2}) {
        SCOPED_TRACE(col);
        const int count = board->NumMove(), inColumn = board->listCols[col].numMove;
        Cell* top = board->listCols[col].GetTop();
        ASSERT_TRUE(board->RemoveCell(col));
        EXPECT_EQ(board->MyState(), GameState::Freezing);
        EXPECT_EQ(top->myState, CellState::None) << "empty from the start of the lift";
        EXPECT_FALSE(top->IsDiscShown());
        EXPECT_EQ(board->NumMove(), count - 1);
        EXPECT_EQ(board->listCols[col].numMove, inColumn - 1);
        EXPECT_EQ(board->Grid().ColumnCount(col), inColumn - 1);
        EXPECT_TRUE(board->circle->ActiveSelf());
        Advance(kMove);
        EXPECT_EQ(board->MyState(), GameState::Ready);
        EXPECT_FALSE(board->circle->ActiveSelf());
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{kBlow, kBlow}));
    EXPECT_EQ(board->listCols[2].numMove, 0) << "a lone disc at row 0 leaves the column empty";
    EXPECT_EQ(board->NumMove(), 1);
    EXPECT_EQ(board->myCells[0][5]->myState, CellState::User2);
}

// With symbols on, every shown disc carries its side's symbol (the falling one too), and only
// shown discs do: a lift, a reset and switching them off take them away.
TEST_F(BoardTest, SymbolsSitOnEveryShownDiscAndOnlyThere) {
    const auto symbolOf = [](const Platform::Image* image) { return image->sprite; };
    const auto cross = Platform::Sprite::Load(DiscSymbol::SPRITE_USER1);
    const auto ring = Platform::Sprite::Load(DiscSymbol::SPRITE_USER2);
    ASSERT_TRUE(cross && ring);
    ASSERT_NE(cross, ring);
    Drop(*board, 2, CellState::User1);
    EXPECT_FALSE(board->myCells[0][2]->IsSymbolShown()) << "off by default";

    board->SetShowSymbols(true); // switched on: discs already down take theirs at once
    Cell* first = board->myCells[0][2];
    ASSERT_NE(first->imgSymbol, nullptr);
    EXPECT_TRUE(first->IsSymbolShown());
    EXPECT_EQ(symbolOf(first->imgSymbol), cross);

    board->MyState() = GameState::Ready;
    ASSERT_TRUE(board->AddCell(2, CellState::User2));
    const auto* falling = Platform::TemplateScope::Find(*board->circle, "imgSymbol")->GetComponent<Platform::Image>();
    EXPECT_TRUE(falling->Enabled());
    EXPECT_EQ(symbolOf(falling), ring) << "the falling disc shows the side that drops";
    Advance(kMove);
    Cell* second = board->myCells[1][2];
    EXPECT_TRUE(second->IsSymbolShown());
    EXPECT_EQ(symbolOf(second->imgSymbol), ring);
    for (int r = 0; r < Constant::NUM_ROW_BOARD; ++r)
        for (int c = 0; c < Constant::NUM_COL_BOARD; ++c)
            if (r > 1 || c != 2) {
                EXPECT_FALSE(board->myCells[r][c]->IsSymbolShown()) << r << "x" << c;
            }

    board->MyState() = GameState::Ready;
    ASSERT_TRUE(board->RemoveCell(2));
    EXPECT_FALSE(second->IsSymbolShown()) << "the lifted cell is empty";
    EXPECT_EQ(symbolOf(falling), ring);
    Advance(kMove);

    board->SetShowSymbols(false);
    EXPECT_FALSE(first->IsSymbolShown());
    EXPECT_FALSE(falling->Enabled());
    board->SetShowSymbols(true);
    board->OnResetGame({});
    EXPECT_FALSE(first->IsSymbolShown()) << "reset empties the cell";
}

TEST_F(BoardTest, ResetEmptiesEveryCellKeepingNamesAndPlaces) {
    for (int col : {0, 1, 2, 3}) Drop(*board, col, CellState::User1);
    ASSERT_TRUE(board->line->ActiveSelf());
    std::vector<std::string> names;
    std::vector<Vector2> places;
    for (const auto& child : board->container->Children()) {
        names.push_back(child->Name());
        places.push_back(child->Rect().Position());
    }

    ListenerManager::Instance().Broadcast(ListenType::REST_GAME);
    EXPECT_FALSE(board->line->ActiveSelf());
    EXPECT_EQ(board->NumMove(), 0);
    for (const PipeCol& c : board->listCols) EXPECT_EQ(c.numMove, 0);
    for (std::size_t k = 0; k < 42; ++k) {
        const auto& child = board->container->Child(k);
        const Cell* cell = child->GetComponent<Cell>();
        EXPECT_EQ(cell->myState, CellState::None);
        EXPECT_FALSE(cell->IsDiscShown());
        EXPECT_EQ(board->Grid().At(cell->Pos()), CellState::None);
        EXPECT_EQ(child->Name(), names[k]);
        EXPECT_EQ(Vector2(child->Rect().Position()), places[k]);
    }
    board->MyState() = GameState::Ready;
    EXPECT_TRUE(board->AddCell(0, CellState::User2)) << "the board plays on after a reset";
}

TEST_F(BoardTest, CleanStopsListeningToReset) {
    Drop(*board, 0, CellState::User1);
    board->Clean();
    ListenerManager::Instance().Broadcast(ListenType::REST_GAME);
    EXPECT_EQ(board->NumMove(), 1);
    board->Init();
    EXPECT_EQ(board->NumMove(), 0) << "Init empties the board";
}

TEST_F(BoardTest, ATapOnACellAsksForItsColumnOnlyWhileReady) {
    Cell* cell = board->myCells[4][6];
    for (GameState state : {GameState::None, GameState::Freezing, GameState::Finished, GameState::Ready}) {
        board->MyState() = state;
        Tap(cell->gameObject());
    }
    ASSERT_EQ(CountEvents(ListenType::CELL_CLICKED), 1);
    EXPECT_EQ(LastEvent(ListenType::CELL_CLICKED)->data.Get<std::int32_t>(), 6);
}

} // namespace
