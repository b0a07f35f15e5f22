#include "game/play/screens/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/MatchFixture.h"
#include "game/board/DiscSymbol.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/widgets/EmojiBoard.h"
#include "game/play/widgets/EmojiBubble.h"
#include "game/play/widgets/Player.h"
#include "game/rules/HintMove.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"

namespace {

using Platform::PlayerPrefs;

class GameScreenTest : public MatchFixture {
protected:
    // Frames until the match is Ready again (or `seconds` have passed); false on a timeout.
    bool WaitReady(GameScreen& screen, double seconds = 3.0) {
        for (int frames = 0; frames < seconds * 30; ++frames) {
            if (screen.MyState == GameState::Ready && !screen.IsComputerMovePending()) return true;
            Step();
        }
        return screen.MyState == GameState::Ready;
    }
    // The person's (or a player's) move: a tap on the landing cell of `col`, then the wait.
    void Move(GameScreen& screen, int col) {
        Board& board = BoardOf(screen);
        ASSERT_EQ(screen.MyState, GameState::Ready);
        TapCell(screen, std::min(board.listCols[col].numMove, 5), col);
        ASSERT_EQ(screen.MyState, GameState::Freezing) << "column " << col;
        ASSERT_TRUE(WaitReady(screen)) << "column " << col;
    }
    // The column of the only User2 disc on the board, or -1.
    static int ComputerColumn(Board& board) {
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                if (board.myCells[r][c]->myState == CellState::User2) return c;
        return -1;
    }
    static bool Shown(const Platform::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
};

TEST_F(GameScreenTest, PersonFirstStartsReadyWithTheirMarkerAndThePlayButtons) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    EXPECT_FALSE(screen.IsHide());
    EXPECT_EQ(screen.MyState, GameState::Ready);
    EXPECT_EQ(screen.curTurn, CellState::User1);
    EXPECT_TRUE(screen.Player1Scr()->IsOnTurn());
    EXPECT_FALSE(screen.Player2Scr()->IsOnTurn());
    EXPECT_EQ(screen.lblScore->text, "0 : 0");
    EXPECT_EQ(screen.Player1Scr()->lblName->text, "YOU");
    EXPECT_EQ(screen.Player2Scr()->lblName->text, "CPU");
    EXPECT_TRUE(Shown(screen.btnUndo) && Shown(screen.btnReset) && Shown(screen.btnPause));
    EXPECT_FALSE(screen.lblNumUndo->gameObject().ActiveSelf());
    EXPECT_FALSE(screen.pChat->ActiveSelf());
    ASSERT_NE(screen.minAI, nullptr);

    Move(screen, 3);
    Board& board = BoardOf(screen);
    EXPECT_EQ(board.NumMove(), 2) << "the computer answered";
    EXPECT_EQ(board.myCells[0][3]->myState, CellState::User1);
    EXPECT_EQ(screen.curTurn, CellState::User1);
    EXPECT_TRUE(screen.Player1Scr()->IsOnTurn());
    EXPECT_EQ(History().HistoryCount(), 2u);
}

TEST_F(GameScreenTest, ComputerFirstIgnoresTapsUntilItsDiscFallsAfterAQuarterToOneAndAQuarterSeconds) {
    GameScreen& screen = OpenMatch(GameMode::One, false);
    Board& board = BoardOf(screen);
    EXPECT_EQ(screen.MyState, GameState::None);
    EXPECT_EQ(screen.curTurn, CellState::User2);
    EXPECT_TRUE(screen.Player2Scr()->IsOnTurn());
    EXPECT_FALSE(screen.Player1Scr()->IsOnTurn());

    const double opened = Platform::Time::TimeSinceStart();
    int frames = 0;
    while (board.NumMove() == 0 && frames++ < 60) {
        TapCell(screen, 0, 0);
        Step();
    }
    const double waited = Platform::Time::TimeSinceStart() - opened;
    EXPECT_EQ(CountEvents(ListenType::CELL_CLICKED), 0) << "no tap got through during the pause";
    EXPECT_EQ(board.NumMove(), 1);
    EXPECT_GE(waited, 0.25 - 1e-6);
    EXPECT_LE(waited, 1.25 + 1.0 / 30 + 1e-6);
    EXPECT_EQ(screen.MyState, GameState::Freezing);
    const int col = ComputerColumn(board);
    EXPECT_TRUE(col == 2 || col == 4) << "a hard computer opens in column 2 or 4, not " << col;

    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(screen.curTurn, CellState::User1);
    EXPECT_TRUE(screen.Player1Scr()->IsOnTurn());
}

TEST_F(GameScreenTest, OneUndoAgainstTheComputerLiftsItsDiscThenThePersonsAndTheTurnStays) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    Board& board = BoardOf(screen);
    Move(screen, 0);
    const int computer = ComputerColumn(board);
    ASSERT_GE(computer, 0);
    Cell* computerCell = board.listCols[computer].GetTop();
    Cell* personCell = board.myCells[0][0];
    Platform::AudioBackend::ClearHistory();

    Press(screen.btnUndo);
    EXPECT_EQ(computerCell->myState, CellState::None) << "the computer's disc rises first";
    EXPECT_EQ(personCell->myState, CellState::User1);
    Advance(kMove);
    EXPECT_EQ(personCell->myState, CellState::None) << "then the person's, each after a 0.5 s lift";
    EXPECT_EQ(screen.MyState, GameState::Freezing);
    Advance(kMove);
    EXPECT_EQ(screen.MyState, GameState::Ready);
    EXPECT_EQ(board.NumMove(), 0);
    EXPECT_EQ(screen.curTurn, CellState::User1);
    EXPECT_TRUE(screen.Player1Scr()->IsOnTurn());
    EXPECT_EQ(History().HistoryCount(), 0u);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audios/sound_clickbutton", kBlow, kBlow}));
}

TEST_F(GameScreenTest, UndoOfTheComputersOpeningDiscLetsThePersonOpen) {
    GameScreen& screen = OpenMatch(GameMode::One, false);
    Board& board = BoardOf(screen);
    ASSERT_TRUE(WaitReady(screen));
    ASSERT_EQ(board.NumMove(), 1);

    Press(screen.btnUndo);
    Advance(2 * kMove);
    EXPECT_EQ(board.NumMove(), 0);
    EXPECT_EQ(screen.MyState, GameState::Ready);
    EXPECT_EQ(screen.curTurn, CellState::User1);
    EXPECT_EQ(History().Count, 0);

    TapCell(screen, 0, 6);
    EXPECT_EQ(board.myCells[0][6]->myState, CellState::User1) << "the person now moves first";
}

TEST_F(GameScreenTest, UndoOutsideReadyOrWithoutHistoryOnlyClicks) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    Press(screen.btnUndo);
    TapCell(screen, 0, 1);
    ASSERT_EQ(screen.MyState, GameState::Freezing);
    Press(screen.btnUndo);
    Press(screen.btnReset);
    Advance(0.2);
    EXPECT_EQ(BoardOf(screen).NumMove(), 1);
    EXPECT_EQ(CountPlayed(kBlow), 0);
    EXPECT_EQ(CountEvents(ListenType::REST_GAME), 0);
    EXPECT_EQ(CountPlayed("Audios/sound_clickbutton"), 3);
}

TEST_F(GameScreenTest, TwoPlayerUndoLiftsOneDiscAndGivesTheTurnBackToItsOwner) {
    GameScreen& screen = OpenMatch(GameMode::Two);
    Board& board = BoardOf(screen);
    EXPECT_EQ(screen.Player1Scr()->lblName->text, "PLAYER 1");
    EXPECT_EQ(screen.Player2Scr()->lblName->text, "PLAYER 2");
    EXPECT_EQ(screen.minAI, nullptr);
    Move(screen, 0);
    Move(screen, 1);
    EXPECT_EQ(board.myCells[0][1]->myState, CellState::User2);
    EXPECT_EQ(screen.curTurn, CellState::User1);

    Press(screen.btnUndo);
    EXPECT_EQ(screen.curTurn, CellState::User2);
    EXPECT_TRUE(screen.Player2Scr()->IsOnTurn());
    EXPECT_EQ(board.myCells[0][1]->myState, CellState::None);
    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(board.NumMove(), 1);
    Move(screen, 5);
    EXPECT_EQ(board.myCells[0][5]->myState, CellState::User2);
}

TEST_F(GameScreenTest, ResetWhileReadyEmptiesTheBoardAndTheComputerOpensWithoutTapsGettingThrough) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    Board& board = BoardOf(screen);
    Move(screen, 6);
    ASSERT_EQ(board.NumMove(), 2);

    Press(screen.btnReset);
    EXPECT_EQ(board.NumMove(), 0);
    EXPECT_EQ(History().HistoryCount(), 0u);
    EXPECT_EQ(screen.curTurn, CellState::User2);
    EXPECT_TRUE(screen.Player2Scr()->IsOnTurn());
    EXPECT_TRUE(screen.IsComputerMovePending());
    // The computer is thinking: a tap now must not drop a disc for it.
    TapCell(screen, 0, 0);
    EXPECT_EQ(board.myCells[0][0]->myState, CellState::None);
    EXPECT_EQ(CountEvents(ListenType::CELL_CLICKED), 1) << "only the first move's tap";

    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(board.NumMove(), 1);
    const int col = ComputerColumn(board);
    EXPECT_TRUE(col == 2 || col == 4) << col;
    EXPECT_EQ(screen.curTurn, CellState::User1);
}

TEST_F(GameScreenTest, ResetAfterAFullBoardDrawEmptiesTheBoardBeforeTheComputerChooses) {
    GameScreen& screen = OpenMatch(GameMode::One, false);
    Board& board = BoardOf(screen);
    ASSERT_TRUE(WaitReady(screen));
    const int opening = ComputerColumn(board);
    ASSERT_TRUE(opening == 2 || opening == 4);
    // A drawn match that opens in column 2 (mirrored when the computer opened in 4), played out by
    // hand: the rest of the moves alternate without the computer.
    const int draw[] = {2, 1, 1, 6, 1, 4, 5, 6, 5, 1, 0, 5, 0, 2, 6, 1, 5, 0, 2, 2, 0,
                        4, 6, 3, 2, 4, 5, 0, 5, 0, 6, 2, 1, 3, 4, 4, 3, 6, 4, 3, 3, 3};
    game->MyMode = GameMode::Two;
    for (int i = 1; i < 41; ++i) Move(screen, opening == 2 ? draw[i] : 6 - draw[i]);
    const int last = opening == 2 ? draw[41] : 6 - draw[41];
    TapCell(screen, 5, last);
    Advance(kMove);
    ASSERT_EQ(board.NumMove(), 42);
    const BusEvent* finished = LastEvent(ListenType::FINISHED_GAME);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->data.Field("win").Get<bool>(), false);
    EXPECT_EQ(screen.MyState, GameState::Finished);
    EXPECT_FALSE(Shown(screen.btnUndo) || Shown(screen.btnReset) || Shown(screen.btnPause));
    EXPECT_NE(dynamic_cast<WinPopup*>(ui->CurPopup()), nullptr);

    game->MyMode = GameMode::One;
    ListenerManager::Instance().Broadcast(ListenType::REST_GAME); // the result popup's play-again
    EXPECT_EQ(board.NumMove(), 0);
    EXPECT_EQ(screen.curTurn, CellState::User2) << "the side that did not make the last drop opens";
    EXPECT_TRUE(Shown(screen.btnUndo));
    ASSERT_TRUE(WaitReady(screen));
    const int col = ComputerColumn(board);
    EXPECT_TRUE(col == 2 || col == 4) << "chosen on the empty board, not the full one: " << col;
}

TEST_F(GameScreenTest, TheComputerStillMovesWhileThePausePopupIsOpen) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    TapCell(screen, 0, 3);
    Press(screen.btnPause);
    auto* pause = dynamic_cast<PausePopup*>(ui->CurPopup());
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->IsHide());
    EXPECT_FALSE(screen.IsHide());
    Advance(2.5);
    EXPECT_EQ(BoardOf(screen).NumMove(), 2);
    EXPECT_EQ(screen.MyState, GameState::Ready);
}

TEST_F(GameScreenTest, APendingComputerMoveIsCancelledWhenTheScreenHidesOrIsSetUpAgain) {
    GameScreen& screen = OpenMatch(GameMode::One, false);
    Board& board = BoardOf(screen);
    ASSERT_TRUE(screen.IsComputerMovePending());
    ui->HideAllScreens();
    Advance(2.0);
    EXPECT_EQ(board.NumMove(), 0) << "the move belonged to the match that was left";

    ui->ShowScreen<GameScreen>();
    Step(2);
    screen.Show({}); // set up again while the computer is still thinking
    Advance(3.0);
    EXPECT_EQ(board.NumMove(), 1) << "one opening disc, from the latest set-up only";
    EXPECT_EQ(History().HistoryCount(), 1u);
}

TEST_F(GameScreenTest, HidingStopsListeningSoTheBoardNoLongerResets) {
    GameScreen& screen = OpenMatch(GameMode::Two);
    Move(screen, 2);
    ui->HideAllScreens();
    EXPECT_TRUE(screen.IsHide());
    ListenerManager::Instance().Broadcast(ListenType::REST_GAME);
    ListenerManager::Instance().Broadcast(ListenType::SWITCH_TURN);
    EXPECT_EQ(BoardOf(screen).NumMove(), 1);
    EXPECT_EQ(screen.curTurn, CellState::User2);
}

TEST_F(GameScreenTest, AMatchLeftThroughThePausePopupHearsNothingAndTheNextResetOpensOnAFreshBoard) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    Move(screen, 3);
    ASSERT_EQ(BoardOf(screen).NumMove(), 2);
    Press(screen.btnPause);
    auto* pause = dynamic_cast<PausePopup*>(ui->CurPopup());
    ASSERT_NE(pause, nullptr);
    pause->OnHomeButton();
    Step();
    ASSERT_TRUE(screen.IsHide());

    // Hidden: the match's events change nothing and start no computer move.
    const int discs = BoardOf(screen).NumMove();
    const CellState turn = screen.curTurn;
    ListenerManager& bus = ListenerManager::Instance();
    bus.Broadcast(ListenType::REST_GAME);
    bus.Broadcast(ListenType::SWITCH_TURN);
    bus.Broadcast(ListenType::CELL_CLICKED, Payload(std::int32_t{1}));
    EXPECT_FALSE(screen.IsComputerMovePending()) << "a hidden match started a computer move";
    Advance(2.0);
    EXPECT_EQ(BoardOf(screen).NumMove(), discs);
    EXPECT_EQ(screen.curTurn, turn);
    EXPECT_EQ(History().HistoryCount(), 2u);

    // Another match; a reset hands the opening to the computer, which opens on the empty board.
    OpenMatch(GameMode::One, true);
    Advance(0.4); // the menu's tap shield
    Move(screen, 6);
    Press(screen.btnReset);
    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(BoardOf(screen).NumMove(), 1);
    const int col = ComputerColumn(BoardOf(screen));
    EXPECT_TRUE(col == 2 || col == 4) << "not the fresh-board opening: " << col;
    EXPECT_EQ(History().HistoryCount(), 1u);
}

struct FinishCase {
    const char* what;
    GameMode mode;
    CellState winner;
    bool leaderboard;
    int winAI;
};

TEST_F(GameScreenTest, OnlyAPersonsWinAgainstTheComputerWithALeaderboardCountsAndIsReported) {
    const FinishCase cases[] = {
        {"person beats the computer", GameMode::One, CellState::User1, true, 1},
        {"computer wins", GameMode::One, CellState::User2, true, 0},
        {"draw", GameMode::One, CellState::None, true, 0},
        {"two players, first wins", GameMode::Two, CellState::User1, true, 0},
        {"no leaderboard component", GameMode::One, CellState::User1, false, 0},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("WIN_AI", 4);
        sdkCalls.clear();
        InstallSdk(c.leaderboard);
        GameScreen& screen = OpenMatch(c.mode, true);
        const bool win = c.winner != CellState::None;
        ListenerManager::Instance().Broadcast(ListenType::FINISHED_GAME,
                                              Payload::Map{{"win", win}, {"state", c.winner}});
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_AI", 0), 4 + c.winAI);
        const bool reported = std::find(sdkCalls.begin(), sdkCalls.end(), "ReportScore:5") != sdkCalls.end();
        EXPECT_EQ(reported, c.winAI == 1);
        EXPECT_FALSE(Shown(screen.btnUndo));
        EXPECT_NE(dynamic_cast<WinPopup*>(ui->CurPopup()), nullptr);
        ui->HideAllScreens();
        ui->ClearPopup();
    }
}

// Fixed fault: the win counters were never raised, so the label read "0 : 0" after any win.
TEST_F(GameScreenTest, TheScoreCountsEachSidesWinsOfTheSittingAcrossPlayAgainAndRestartsFromTheMenu) {
    GameScreen& screen = OpenMatch(GameMode::Two);
    auto finish = [](CellState winner) {
        ListenerManager::Instance().Broadcast(ListenType::FINISHED_GAME,
                                              Payload::Map{{"win", winner != CellState::None}, {"state", winner}});
        ListenerManager::Instance().Broadcast(ListenType::REST_GAME); // play again
    };
    finish(CellState::User1);
    EXPECT_EQ(screen.lblScore->text, "1 : 0");
    finish(CellState::None);
    EXPECT_EQ(screen.lblScore->text, "1 : 0") << "a draw counts for nobody";
    finish(CellState::User2);
    finish(CellState::User1);
    EXPECT_EQ(screen.lblScore->text, "2 : 1");

    ui->ClearPopup();
    ui->ShowScreen<MenuScreen>();
    GameScreen& again = OpenMatch(GameMode::One);
    EXPECT_EQ(&again, &screen);
    EXPECT_EQ(again.lblScore->text, "0 : 0") << "a new sitting from the menu";
    finish(CellState::User2);
    EXPECT_EQ(again.lblScore->text, "0 : 1");
}

TEST_F(GameScreenTest, AFinishWithoutPayloadIsIgnored) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    ListenerManager::Instance().Broadcast(ListenType::FINISHED_GAME);
    ListenerManager::Instance().Broadcast(ListenType::CELL_CLICKED);
    EXPECT_TRUE(Shown(screen.btnUndo));
    EXPECT_EQ(ui->CurPopup(), nullptr);
    EXPECT_EQ(BoardOf(screen).NumMove(), 0);
}

TEST_F(GameScreenTest, TheRatingRequestComesAtEveryOpeningFromThreeFinishedMatches) {
    PlayerPrefs::SetInt("NUM_MATCH", 2);
    OpenMatch(GameMode::One);
    EXPECT_TRUE(std::find(sdkCalls.begin(), sdkCalls.end(), "RateUs:0") == sdkCalls.end());
    PlayerPrefs::SetInt("NUM_MATCH", 3);
    for (int opening = 1; opening <= 2; ++opening) {
        ui->HideAllScreens();
        OpenMatch(GameMode::Two);
        EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "RateUs:0"), opening);
    }
}

TEST_F(GameScreenTest, TheTutorialOpensOnceOnAFreshInstallAndTheMatchStartsBehindIt) {
    PlayerPrefs::DeleteKey("PLAY_PREF_DONE_TUTORIAL");
    GameScreen& screen = OpenMatch(GameMode::Two);
    auto* how = dynamic_cast<HowPopup*>(ui->CurPopup());
    ASSERT_NE(how, nullptr);
    EXPECT_FALSE(how->IsHide());
    EXPECT_TRUE(DataManager::Instance().IsDoneTutorial());
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "Record:tutorial"), 1);
    EXPECT_EQ(screen.MyState, GameState::Ready);

    ui->ClearPopup();
    ui->HideAllScreens();
    OpenMatch(GameMode::Two);
    EXPECT_TRUE(how->IsHide());
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "Record:tutorial"), 1);
}

TEST_F(GameScreenTest, TheChosenEmojiPopsInThePersonsBubbleAndTheOpponentsChatOnlyClicks) {
    GameScreen& screen = OpenMatch(GameMode::One);
    ASSERT_NE(screen.YouEmoji, nullptr);
    ASSERT_NE(screen.btnYouChat, nullptr);
    ASSERT_NE(screen.EmojiBoard(), nullptr);
    EXPECT_FALSE(screen.YouEmoji->ActiveSelf());

    Press(screen.btnYouChat);
    EXPECT_FALSE(screen.EmojiBoard()->IsHide());
    ListenerManager::Instance().Broadcast(ListenType::REQ_EMOJI, std::string("laugh"));
    EXPECT_TRUE(screen.YouEmoji->ActiveSelf());
    EXPECT_FALSE(screen.btnYouChat->Interactable()) << "the chat button cools down";
    EXPECT_TRUE(screen.EmojiBoard()->IsHide()) << "the picker closed after the pick";
    EXPECT_FALSE(screen.OppEmoji->ActiveSelf());

    ListenerManager::Instance().Broadcast(ListenType::REQ_EMOJI); // no payload: ignored
    Platform::AudioBackend::ClearHistory();
    screen.OnOppChatButton();
    EXPECT_EQ(Played(), std::vector<std::string>{"Audios/sound_clickbutton"});
    EXPECT_FALSE(screen.OppEmoji->ActiveSelf());

    Advance(0.5); // past the closed picker's shield against a double tap: it lay over the buttons
    Press(screen.btnReset);
    EXPECT_FALSE(screen.YouEmoji->ActiveSelf()) << "a reset hides the bubbles";
    EXPECT_TRUE(screen.btnYouChat->Interactable()) << "and the stopped cooldown gives the button back";
}

// Fixed faults: the picker covered the bottom-right cells, and the grown bubble rose over the
// score (its rise was counted in pixels, twice the layout's units on a 540-pixel-wide window).
TEST_F(GameScreenTest, ThePickerLeavesTheBoardClearAndTheRisenBubbleStaysBelowTheScore) {
    GameScreen& screen = OpenMatch(GameMode::Two);
    Press(screen.btnYouChat);
    ::EmojiBoard& picker = *screen.EmojiBoard();
    ASSERT_FALSE(picker.IsHide());
    auto apart = [](Platform::Rect a, Platform::Rect b) {
        return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    };
    const Platform::Rect card = picker.Rect().WorldRect(), close = picker.btnClose->Rect().WorldRect();
    Board& board = BoardOf(screen);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const Platform::Rect cell = board.myCells[r][c]->Rect().WorldRect();
            EXPECT_TRUE(apart(card, cell) && apart(close, cell)) << "cell " << r << "x" << c;
        }

    ListenerManager::Instance().Broadcast(ListenType::REQ_EMOJI, std::string("laugh"));
    Advance(EmojiBubble::TIME_SCALE + 0.1); // fully grown, not yet gone
    ASSERT_TRUE(screen.YouEmoji->ActiveInHierarchy());
    const Platform::Rect bubble = screen.YouEmoji->Rect().WorldRect();
    for (const char* name : {"lblScore", "lblScoreCaption"}) {
        const Platform::GameObject* label = Platform::TemplateScope::Find(screen.gameObject(), name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(bubble.yMax(), label->Rect().WorldRect().y) << name;
    }
}

TEST_F(GameScreenTest, DiscsShowInTheirHolesAndTheWinLineJoinsTheEndsOfTheRun) {
    DrawEveryFrame();
    GameScreen& screen = OpenMatch(GameMode::Two);
    Board& board = BoardOf(screen);
    for (int col : {3, 4, 3, 4, 3, 4}) Move(screen, col);
    const auto centre = [&board](int row, int col) {
        return Platform::Vector2(board.myCells[row][col]->Rect().Position());
    };
    const auto coral = [](Platform::Pixel p) { return p.r > 200 && p.g < 110 && p.b < 130; };
    const auto gold = [](Platform::Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    const auto dark = [](Platform::Pixel p) { return p.r < 90 && p.g < 90 && p.b < 110; };
    const auto white = [](Platform::Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; };
    Screenshot("GameScreen_discs.png");
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(coral(At(centre(row, 3)))) << "row " << row << ": " << int(At(centre(row, 3)).r) << ","
                                               << int(At(centre(row, 3)).g) << "," << int(At(centre(row, 3)).b);
        EXPECT_TRUE(gold(At(centre(row, 4)))) << "row " << row;
    }
    for (auto [row, col] : {std::pair{3, 3}, std::pair{0, 0}, std::pair{5, 6}})
        EXPECT_TRUE(dark(At(centre(row, col)))) << row << "x" << col;

    TapCell(screen, 3, 3); // four in column 3
    Advance(kMove);
    ASSERT_EQ(screen.MyState, GameState::Finished);
    ui->ClearPopup(); // the result popup dims the board
    Screenshot("GameScreen_win.png");
    const Platform::Vector2 from = centre(0, 3), to = centre(3, 3);
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) EXPECT_TRUE(white(At(Platform::Vector2::Lerp(from, to, t)))) << t;
    EXPECT_TRUE(dark(At(centre(4, 3)))) << "the line stops at the end of the run";
    EXPECT_TRUE(gold(At(centre(0, 4))));
    // Each disc of the run has its white ring over the frame, just outside the disc (where it
    // lies as it pulses), towards the empty column beside it; elsewhere the frame shows.
    const float unit = board.myCells[0][3]->Rect().LossyScale().x;
    const auto ringed = [&](int row, int col) {
        for (float r = 64; r <= 96; r += 1)
            if (white(At(centre(row, col) - Platform::Vector2(r * unit, 0)))) return true;
        return false;
    };
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(ringed(row, 3)) << "ring of row " << row;
    EXPECT_FALSE(ringed(4, 3)) << "no ring beyond the run";
}

// With the colour-blind switch on, the two sides differ in shape everywhere their colour shows:
// a cross on User1's discs, panel and flown copy, a ring on User2's. The drawn frame shows it: a
// cross covers the disc's centre, a ring leaves it in the disc's colour. The next match after
// switching off shows none.
TEST_F(GameScreenTest, ColourBlindSwitchMarksEachSidesDiscsPanelAndFlownCopyWithItsSymbol) {
    const auto cross = Platform::Sprite::Load(DiscSymbol::SPRITE_USER1);
    const auto ring = Platform::Sprite::Load(DiscSymbol::SPRITE_USER2);
    DataManager::Instance().SetColorBlind(true);
    DrawEveryFrame();
    GameScreen& screen = OpenMatch(GameMode::Two);
    Board& board = BoardOf(screen);
    for (int col : {3, 4, 3, 4, 3, 4}) Move(screen, col);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(board.myCells[row][3]->imgSymbol->sprite, cross) << row;
        EXPECT_EQ(board.myCells[row][4]->imgSymbol->sprite, ring) << row;
        EXPECT_TRUE(board.myCells[row][3]->IsSymbolShown() && board.myCells[row][4]->IsSymbolShown()) << row;
    }
    Player* panels[] = {screen.Player1Scr(), screen.Player2Scr()};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(panels[i]->IsSymbolShown()) << i;
        EXPECT_EQ(panels[i]->imgSymbol->sprite, i == 0 ? cross : ring) << i;
        EXPECT_EQ(panels[i]->imgBadge->color, panels[i]->imgCircle->color) << "the badge is a disc of the side";
    }
    Screenshot("GameScreen_symbols.png");
    const auto centre = [&board](int row, int col) {
        return Platform::Vector2(board.myCells[row][col]->Rect().Position());
    };
    const Platform::Pixel crossed = At(centre(0, 3)), hollow = At(centre(0, 4));
    EXPECT_LT(crossed.r, 130) << "the cross darkens the coral disc's centre";
    EXPECT_GT(hollow.r, 200) << "the ring leaves the gold disc's centre";
    EXPECT_GT(hollow.g, 150);

    TapCell(screen, 3, 3); // four in column 3: User1 wins
    Advance(kMove + 2.5);
    auto* result = ui->GetExistPopup<WinPopup>();
    ASSERT_TRUE(result && !result->IsHide());
    const Player& copy = *result->pPlayer1Ani->GetComponent<Player>();
    EXPECT_TRUE(copy.IsSymbolShown());
    EXPECT_EQ(copy.imgSymbol->sprite, cross);

    DataManager::Instance().SetColorBlind(false);
    ui->ClearPopup();
    ui->ShowScreen<MenuScreen>();
    GameScreen& next = OpenMatch(GameMode::Two);
    Advance(0.5); // past the closed popup's shield against a double tap
    Move(next, 3);
    EXPECT_FALSE(BoardOf(next).myCells[0][3]->IsSymbolShown());
    EXPECT_FALSE(next.Player1Scr()->IsSymbolShown());
    EXPECT_FALSE(next.Player2Scr()->IsSymbolShown());
}

} // namespace

// --- keyboard play and the hint ---------------------------------------------------------------

namespace {

void Key(Platform::KeyEvent::Key key, char character = 0, bool ctrl = false) {
    Platform::EventSystem::Current().InjectKey(Platform::KeyEvent{key, character, ctrl});
}
void Digit(char d) { Key(Platform::KeyEvent::Character, d); }

} // namespace

TEST_F(GameScreenTest, KeysDropThroughTheCellsAndTheHighlightShowsOnlyFromAKeyUntilATap) {
    using K = Platform::KeyEvent;
    GameScreen& screen = OpenMatch(GameMode::Two);
    Board& board = BoardOf(screen);
    EXPECT_FALSE(screen.IsKeyColumnShown());

    Key(K::Enter); // only shows the highlight, at the centre
    EXPECT_TRUE(screen.IsKeyColumnShown());
    EXPECT_EQ(screen.KeyColumn(), 3);
    EXPECT_EQ(board.NumMove(), 0);
    for (int i = 0; i < 5; ++i) Key(K::Right);
    EXPECT_EQ(screen.KeyColumn(), 6) << "clamped at the edge";
    Key(K::Space);
    EXPECT_EQ(screen.MyState, GameState::Freezing);
    Key(K::Down); // while the disc falls: refused, as a tap would be
    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(board.listCols[6].numMove, 1);
    EXPECT_EQ(CountPlayed(kFall), 1);

    Digit('1'); // player 2, at once, into column 0
    ASSERT_TRUE(WaitReady(screen));
    EXPECT_EQ(board.myCells[0][0]->myState, CellState::User2);
    EXPECT_EQ(screen.KeyColumn(), 0);
    Digit('8');
    Digit('0');
    EXPECT_EQ(board.NumMove(), 2) << "only 1..7 are columns";

    TapCell(screen, 0, 3);
    Step();
    EXPECT_FALSE(screen.IsKeyColumnShown()) << "a tap hides the highlight";
    ASSERT_TRUE(WaitReady(screen));
    Key(K::Left); // shows it again where it was, without moving
    EXPECT_EQ(screen.KeyColumn(), 0);
    EXPECT_EQ(board.NumMove(), 3);
}

TEST_F(GameScreenTest, UndoPauseAndEscapeKeysAndThePausePopupTakesTheKeysWhileOpen) {
    using K = Platform::KeyEvent;
    GameScreen& screen = OpenMatch(GameMode::Two);
    Digit('4');
    ASSERT_TRUE(WaitReady(screen));
    Key(K::Character, 'u');
    Advance(kMove);
    EXPECT_EQ(BoardOf(screen).NumMove(), 0);
    EXPECT_EQ(screen.curTurn, CellState::User1);
    Key(K::Character, 'z');       // without Control: nothing
    Key(K::Character, 'z', true); // an empty history: the click only
    Key(K::Escape);
    EXPECT_EQ(CountPlayed("Audios/sound_clickbutton"), 2);
    EXPECT_EQ(ui->CurPopup(), nullptr);

    Key(K::Character, 'p');
    auto* pause = dynamic_cast<PausePopup*>(ui->CurPopup());
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->IsHide());
    EXPECT_FALSE(screen.WantsKeys());
    Digit('4');
    EXPECT_EQ(BoardOf(screen).NumMove(), 0) << "the board takes no keys under a popup";
    Key(K::Enter); // the popup's default button: CONTINUE
    EXPECT_TRUE(pause->IsHide());
    EXPECT_TRUE(screen.WantsKeys());
}

TEST_F(GameScreenTest, TheHintGlowsOverTheHardComputersColumnOnlyOnAPersonsTurnAndIsRecorded) {
    GameScreen& screen = OpenMatch(GameMode::One, true, LevelAI::Easy);
    Board& board = BoardOf(screen);
    Press(screen.btnHint);
    const std::int32_t hint = HintMove::Column(board.Grid(), CellState::User1);
    EXPECT_EQ(screen.HintGlowColumn(), hint);
    EXPECT_EQ(screen.KeyColumn(), hint) << "Enter would drop the hinted disc";
    EXPECT_TRUE(screen.pHintGlow->ActiveInHierarchy());
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "Record:hint"), 1);

    TapCell(screen, 0, 0);
    Step();
    EXPECT_EQ(screen.HintGlowColumn(), -1) << "a drop ends the glow";
    Advance(kMove);
    ASSERT_TRUE(screen.IsComputerMovePending());
    const int clicks = CountPlayed("Audios/sound_clickbutton");
    Press(screen.btnHint); // the computer's turn: refused
    EXPECT_EQ(CountPlayed("Audios/sound_clickbutton"), clicks + 1);
    EXPECT_EQ(screen.HintGlowColumn(), -1);
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "Record:hint"), 1);
    ASSERT_TRUE(WaitReady(screen));

    Key(Platform::KeyEvent::Character, 'h');
    EXPECT_EQ(screen.HintGlowColumn(), HintMove::Column(board.Grid(), CellState::User1));
    Advance(HintGlow::GLOW_SECONDS + 0.1);
    EXPECT_EQ(screen.HintGlowColumn(), -1) << "a short glow";
    EXPECT_FALSE(screen.pHintGlow->ActiveInHierarchy());

    // Two players: the hint is for whoever is to move.
    GameScreen& two = OpenMatch(GameMode::Two);
    Move(two, 3);
    Press(two.btnHint);
    EXPECT_EQ(two.HintGlowColumn(), HintMove::Column(BoardOf(two).Grid(), CellState::User2));
}

// Shutdown destroys the managers in whatever order the scene holds them: a match screen,
// its board and its emoji picker closed after the bus and the move history are gone must
// neither re-make them nor trip over their absence.
TEST_F(GameScreenTest, ClosingAMatchOnceItsManagersAreGoneMakesNoneAndThrowsNothing) {
    GameScreen& screen = OpenMatch(GameMode::Two);
    Step();
    Platform::GameObject::DestroyImmediate(&ListenerManager::Instance().gameObject());
    Platform::GameObject::DestroyImmediate(&CommandManager::Instance().gameObject());

    EXPECT_NO_THROW(screen.Hide());
    EXPECT_NO_THROW(Platform::GameObject::DestroyImmediate(&screen.gameObject()));
    EXPECT_EQ(Platform::SceneManager::CountObjectsOfType<ListenerManager>(), 0);
    EXPECT_EQ(Platform::SceneManager::CountObjectsOfType<CommandManager>(), 0);
    EXPECT_EQ(ListenerManager::TryInstance(), nullptr);
    EXPECT_THROW(ListenerManager::Instance(), InHouseSDK::SingletonUnavailable) << "live code is told it is gone";
}

TEST_F(GameScreenTest, TheComputersLevelShowsUnderTheScoreAgainstTheComputerOnly) {
    struct Case {
        GameMode mode;
        LevelAI level;
        const char* shown; // nullptr: hidden
    };
    const Case cases[] = {{GameMode::One, LevelAI::Easy, "EASY"}, {GameMode::One, LevelAI::Medium, "MEDIUM"},
                          {GameMode::One, LevelAI::Hard, "HARD"}, {GameMode::One, LevelAI::Expert, "EXPERT"},
                          {GameMode::One, LevelAI::None, "HARD"}, {GameMode::Two, LevelAI::Expert, nullptr}};
    for (const Case& c : cases) {
        GameScreen& screen = OpenMatch(c.mode, true, c.level);
        SCOPED_TRACE(static_cast<int>(c.level));
        ASSERT_NE(screen.lblLevel, nullptr);
        EXPECT_EQ(screen.lblLevel->gameObject().ActiveSelf(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(screen.lblLevel->text, c.shown);
        }
        ui->HideAllScreens();
    }
}

TEST_F(GameScreenTest, EveryResultJoinsTheKeptRecordOfItsLevelOrSideAndIsStoredAtOnce) {
    auto finish = [](CellState winner) {
        ListenerManager::Instance().Broadcast(ListenType::FINISHED_GAME,
                                              Payload::Map{{"win", winner != CellState::None}, {"state", winner}});
        ListenerManager::Instance().Broadcast(ListenType::REST_GAME);
    };
    using R = DataManager::Result;
    OpenMatch(GameMode::One, true, LevelAI::Expert);
    finish(CellState::User2);
    finish(CellState::None);
    finish(CellState::User2);
    ui->HideAllScreens();
    OpenMatch(GameMode::One, true, LevelAI::Easy);
    finish(CellState::User1);
    ui->HideAllScreens();
    OpenMatch(GameMode::Two);
    finish(CellState::User2);
    finish(CellState::None);
    ui->HideAllScreens();
    ui->ClearPopup();

    const DataManager& store = DataManager::Instance();
    EXPECT_EQ(store.GetRecordAI(4, R::Loss), 2);
    EXPECT_EQ(store.GetRecordAI(4, R::Draw), 1);
    EXPECT_EQ(store.GetRecordAI(4, R::Win), 0);
    EXPECT_EQ(store.GetRecordAI(1, R::Win), 1);
    EXPECT_EQ(store.GetRecordTwo(2), 1);
    EXPECT_EQ(store.GetRecordTwo(0), 1);
    EXPECT_EQ(store.GetRecordTwo(1), 0);
    // Saved under its own key, read back as the store has it.
    EXPECT_EQ(PlayerPrefs::GetInt("RECORD_AI_4_LOSS", 0), 2);
    EXPECT_EQ(store.GetRecordAI(0, R::Win), store.GetRecordAI(3, R::Win)) << "an unknown level counts as hard";
}

// The pointer over a column shows a faint disc of the side to move where a drop would land,
// only while a person may move there; a drop, the computer's turn and a popup take it away.
TEST_F(GameScreenTest, ThePointersColumnShowsAFaintDiscOfTheSideToMove) {
    GameScreen& screen = OpenMatch(GameMode::One, true);
    Board& board = BoardOf(screen);
    ASSERT_NE(board.hover, nullptr);
    auto& events = Platform::EventSystem::Current();
    const auto hoverOver = [&](int row, int col) {
        events.InjectPointerHover(board.myCells[row][col]->Rect().WorldRect().Center());
    };
    EXPECT_FALSE(board.hover->gameObject().ActiveSelf()) << "nothing before the pointer moves";

    hoverOver(4, 2);
    ASSERT_TRUE(board.hover->gameObject().ActiveSelf());
    EXPECT_EQ(Platform::Vector2(board.hover->Rect().Position()),
              Platform::Vector2(board.myCells[0][2]->Rect().Position()))
        << "where the disc would land";
    EXPECT_EQ(board.hover->color.r, board.myCells[0][2]->clUser1.r) << "the person's colour";
    EXPECT_LT(board.hover->color.a, 0.5f) << "faint";
    events.InjectPointerHover({-1e6f, -1e6f});
    EXPECT_FALSE(board.hover->gameObject().ActiveSelf()) << "gone once the pointer leaves";

    hoverOver(4, 2);
    TapCell(screen, 0, 2);
    EXPECT_FALSE(board.hover->gameObject().ActiveSelf()) << "a drop takes it away";
    Advance(kMove); // landed; the computer thinks
    hoverOver(4, 3);
    EXPECT_FALSE(board.hover->gameObject().ActiveSelf()) << "not on the computer's turn";

    Advance(kMove + 2.0); // the computer has answered
    hoverOver(4, 3);
    EXPECT_TRUE(board.hover->gameObject().ActiveSelf());
    events.InjectPointerHover({-1e6f, -1e6f});
    ui->ShowPopup<PausePopup>();
    hoverOver(4, 3);
    EXPECT_FALSE(board.hover->gameObject().ActiveSelf()) << "not under a popup";
}
