#include "game/rules/CommandManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/MatchFixture.h"
#include "game/board/AddCommand.h"
#include "platform/core/SceneManager.h"

namespace {

class CommandManagerTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        board = &MakeBoard();
    }
    // A drop through the history, as the match screen makes it, waited out.
    void Play(int col, CellState state) {
        // Ready is forced before and after the drop, so that the next Play or Undo starts from the
        // same state whatever the drop left behind.
        board->MyState() = GameState::Ready;
        History().DoCommand(std::make_unique<AddCommand>(col, board, state));
        Advance(kMove);
        board->MyState() = GameState::Ready;
    }
    CellState At(int row, int col) const { return board->myCells[row][col]->myState; }

    Board* board = nullptr;
};

TEST_F(CommandManagerTest, ChainedUndoLiftsTheComputersDiscThenThePersons) {
    Play(3, CellState::User1);
    Play(3, CellState::User2);
    Play(1, CellState::User1);
    Play(2, CellState::User2);
    ASSERT_EQ(History().HistoryCount(), 4u);

    History().Count = 1;
    History().Undo();
    EXPECT_EQ(At(0, 2), CellState::None) << "the newest disc, the computer's, rises first";
    EXPECT_EQ(At(0, 1), CellState::User1);
    Advance(0.25);
    EXPECT_EQ(At(0, 1), CellState::User1) << "the person's waits for the first lift to end";
    // With the 0.25 above, about 0.57 s have passed since Undo: the first lift is over and the
    // second has begun but not ended, hence Freezing below.
    Advance(0.25 + 2.0 / 30);
    EXPECT_EQ(At(0, 1), CellState::None) << "then the chained undo lifts the person's";
    EXPECT_EQ(History().Count, 0);
    EXPECT_EQ(board->MyState(), GameState::Freezing);
    Advance(kMove);
    EXPECT_EQ(board->MyState(), GameState::Ready);
    EXPECT_EQ(board->NumMove(), 2);
    EXPECT_EQ(History().HistoryCount(), 2u);

    // A second press, after the first chain, takes the next two, newest first.
    History().Count = 1;
    History().Undo();
    EXPECT_EQ(At(1, 3), CellState::None);
    EXPECT_EQ(At(0, 3), CellState::User1);
    Advance(2 * kMove);
    EXPECT_EQ(board->NumMove(), 0);
    EXPECT_EQ(History().HistoryCount(), 0u);
}

// Count asks for a second undo, but the history is empty after the first. Count still falls to 0
// and the blow sound plays once, for the one real lift.
TEST_F(CommandManagerTest, UndoOfALoneOpeningDiscLeavesAnEmptyReadyBoard) {
    Play(4, CellState::User2);
    History().Count = 1;
    History().Undo();
    Advance(kMove);
    EXPECT_EQ(board->NumMove(), 0);
    EXPECT_EQ(board->MyState(), GameState::Ready) << "the chained undo found nothing to lift";
    EXPECT_EQ(History().Count, 0);
    EXPECT_EQ(CountPlayed(kBlow), 1);
}

TEST_F(CommandManagerTest, UndoAfterResetOrOnAnEmptyHistoryDoesNothing) {
    Play(0, CellState::User1);
    History().Reset();
    History().Count = 1;
    History().Undo();
    Advance(kMove);
    EXPECT_EQ(board->NumMove(), 1);
    EXPECT_EQ(History().Count, 1) << "an undo with nothing to take back leaves Count alone";
    EXPECT_EQ(CountPlayed(kBlow), 0);
}

TEST_F(CommandManagerTest, ARefusedDropLeavesNoEntrySoUndoNeverLiftsAnEarlierDisc) {
    // Six discs of alternating sides fill column 5 without a vertical line. The three drops that
    // follow are refused: 5 is full, 7 and -1 lie just outside columns 0 to 6.
    for (int i = 0; i < 6; ++i) Play(5, i % 2 ? CellState::User2 : CellState::User1);
    for (int col : {5, 7, -1}) History().DoCommand(std::make_unique<AddCommand>(col, board, CellState::User2));
    EXPECT_EQ(History().HistoryCount(), 6u);

    History().Undo();
    Advance(kMove);
    EXPECT_EQ(board->listCols[5].numMove, 5) << "exactly the last disc that fell";
}

TEST_F(CommandManagerTest, BeforeInitialisationNothingIsExecuted) {
    InHouseSDK::SingletonRegistry::ResetAll();
    Platform::GameObject* holder = Platform::GameObject::Create("Fresh");
    auto* fresh = holder->AddComponent<CommandManager>();
    // The board is made Ready so that its state cannot be what stops the drop; no time is advanced
    // between adding the component and using it.
    board->MyState() = GameState::Ready;
    fresh->DoCommand(std::make_unique<AddCommand>(0, board, CellState::User1));
    EXPECT_EQ(board->NumMove(), 0);
    EXPECT_EQ(fresh->HistoryCount(), 0u);
    fresh->Undo();
}

TEST_F(CommandManagerTest, SceneChangesEmptyTheHistory) {
    Play(0, CellState::User1);
    // The new scene builds nothing, so the entry disappears through the change of scene alone.
    Platform::SceneManager::RegisterScene("Other", [](Platform::Scene&) {});
    Platform::SceneManager::LoadScene("Other");
    EXPECT_EQ(History().HistoryCount(), 0u);
}

} // namespace
