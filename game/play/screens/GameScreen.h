#pragma once
// The match screen and the controller of the match played on it.
//
// Sections: element hooks; button handlers; game bus listeners; match steps; emoji.
//
// Lifecycle: made once by the UI manager from "Prefabs/UI/Screen/GameScreen". At creation
// (Awake) it binds its children by the names of its fields ("board", "pPlayer1", "btnUndo",
// ...; pChat, pEmojiBoard, btnYouChat, btnOppChat, YouEmoji and OppEmoji may be absent) and
// hands MyState to the board. Init hides it and sets up the emoji picker. Every Show sets up a
// new match in GameManager::MyMode; Hide unregisters the listeners, cleans the board's
// registration and cancels a computer move still waiting out its pause.
//
// In mode One the person is User1 and the computer User2; the computer's move is chosen at
// once when its turn comes and dropped after a pause of 1..5 x 0.25 s (a delayed task of this
// screen, which runs while the pause popup is open). That pending move belongs to the match
// that asked for it: setting up the screen again (Show), a reset and hiding the screen cancel
// it. While the computer thinks the match is never Ready, so no tap, undo or reset comes in.
//
// Every move goes through CommandManager::DoCommand as an AddCommand; undo lifts the last disc
// in mode Two (the turn goes back to its owner) and the computer's and then the person's in
// mode One. The end of a match counts a person's win against the computer in "WIN_AI" when the
// SDK has a leaderboard (SdkHooks::HasLeaderboard), reports it, and opens the result popup.
//
// Keyboard play (a Platform::IKeyHandler, while the screen is shown with no popup or other
// overlay over the board): Left and Right move a highlighted column (clamped at the edges),
// Enter, Space and Down drop into it, the digits 1..7 drop into that column at once, U or
// Ctrl+Z undo, P pauses and H asks for a hint, each through the same button or cell a tap
// would press. The highlight (children "imgKeyColumn" and "imgKeyMarker", a disc of the side to
// move above the column) shows only in keyboard mode: from a key until the next tap. When it
// is hidden, an arrow or a drop key only shows it.
//
// The hint (btnHint, H): while a person is to move, the column HintMove gives for that side
// glows above the board for HINT_SECONDS ("pHintGlow") and "hint" is recorded; otherwise the
// press is refused: the click sounds, the button shakes, nothing glows and nothing is recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Payload.h"
#include "framework/ui/BaseElement.h"
#include "game/board/MinMaxAI.h"
#include "game/rules/GameState.h"
#include "game/search/CellState.h"
#include "game/search/Constant.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Platform

class Board;
class EmojiBoard;
class Player;

class GameScreen : public BaseScreen, public Platform::IKeyHandler {
public:
    // Pause before the computer's disc, in steps of this many seconds (1..5 steps).
    static constexpr float AI_DELAY_STEP = 0.25f;
    static constexpr int AI_DELAY_MAX_STEPS = 5;
    // How long a hint glows (it fades in and out within this time), and how long a refused
    // hint press shakes its button, in seconds of game time.
    static constexpr float HINT_SECONDS = 2.0f;
    static constexpr float REFUSE_SECONDS = 0.4f;

    GameState MyState = GameState::None;
    // Bound children: observers of objects of this screen.
    Platform::GameObject* board = nullptr;
    Platform::GameObject* pPlayer1 = nullptr;
    Platform::GameObject* pPlayer2 = nullptr;
    Platform::GameObject* pChat = nullptr;
    Platform::GameObject* pEmojiBoard = nullptr;
    Platform::GameObject* pButtons = nullptr;
    CellState curTurn = CellState::None;
    Platform::Text* lblScore = nullptr;
    // The computer's level under the score (EASY, MEDIUM, HARD, EXPERT), shown against the computer only.
    Platform::Text* lblLevel = nullptr;
    Platform::Text* lblNumUndo = nullptr;
    Platform::Button* btnReset = nullptr;
    Platform::Button* btnUndo = nullptr;
    Platform::Button* btnPause = nullptr;
    Platform::Button* btnYouChat = nullptr;
    Platform::Button* btnOppChat = nullptr;
    Platform::GameObject* YouEmoji = nullptr;
    Platform::GameObject* OppEmoji = nullptr;
    // Optional children: the hint button, the keyboard's column highlight and the hint's glow.
    Platform::Button* btnHint = nullptr;
    Platform::GameObject* imgKeyColumn = nullptr;
    Platform::Image* imgKeyMarker = nullptr;
    Platform::GameObject* pHintGlow = nullptr;
    // The highlighted column of keyboard play; the centre at each match set-up.
    std::int32_t keyColumn = Constant::NUM_COL_BOARD / 2;
    // The computer opponent of the current match; none in mode Two and after Clean.
    std::unique_ptr<MinMaxAI> minAI;

    Board* BoardScr();
    ::EmojiBoard* EmojiBoard();
    Player* Player1Scr();
    Player* Player2Scr();

    // --- element hooks ---
    void Init() override;
    // Sets up and starts a match in GameManager::MyMode; `data` is ignored.
    void Show(const Payload& data) override;
    void Hide() override;

    // --- button handlers (each plays the click first) ---
    // While Ready: broadcasts REST_GAME.
    void OnResetButton();
    void OnUndoButton();
    // Opens the pause popup; the match goes on behind it.
    void OnPauseButton();
    void OnYouChatButton();
    void OnOppChatButton();
    // Shows the hint while a person is to move; otherwise refuses (see the header).
    void OnHintButton();

    // --- keyboard play ---
    bool WantsKeys() const override;
    void OnKey(const Platform::KeyEvent& event) override;
    // Whether the column highlight shows now.
    bool IsKeyColumnShown() const;
    // A person may move now: Ready, no computer move pending, and in mode One the person's turn.
    bool IsPersonsTurn() const;
    // The column glowing for a hint, or -1 when none glows.
    std::int32_t HintGlowColumn() const { return hintLeft > 0 ? hintColumn : -1; }

    // --- game bus listeners (registered while shown) ---
    void OnCellClicked(const Payload& data);
    void OnSwitchTurn(const Payload& data);
    void OnFinishGame(const Payload& data);
    void OnResetGame(const Payload& data);
    void OnRequestEmoji(const Payload& data);

    // --- match steps ---
    void OnInitGame();
    // Shows the computer's level under the score in a match against the computer, hides it otherwise.
    void ShowLevel();
    void OnStartGame();
    void Clean();
    void OnPlayer2Do();
    void OnAIHandle();
    // A delayed task of this screen: runs `onComplete` once after `dt` seconds of game time.
    Platform::RoutineHandle DelayToHandle(float dt, std::function<void()> onComplete);
    void SetStateOnTurn(bool isUser1);
    // Counts a finished match for its winner's panel (nothing for a draw) and shows the score:
    // wins of the current sitting, kept across play again, 0 each time the screen opens.
    void CountWin(bool isWin, CellState winner);
    // Adds the result to the kept record (DataManager): the person's against the level played, or the
    // two-player side that won.
    void KeepRecord(bool isWin, CellState winner);
    void SetTextScore();
    void ShowHideButtons(bool isShow);
    void HandleShowTutorial();
    void HandleRateGame();
    // The end-of-match interstitial is the result popup's: nothing here.
    void HandleShowAd() {}

    // True while the computer's chosen move waits out its pause.
    bool IsComputerMovePending() const { return pendingComputerMove != 0; }

    // --- emoji ---
    // Shows emoji `id` in the person's bubble (isYou); the opponent's side never shows one.
    void ShowEmoji(bool isYou, const std::string& id);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropByKey(std::int32_t col);
    void PressByKey(Platform::Button* button);
    void PlaceOverColumn(Platform::GameObject* object, std::int32_t col);
    void UpdateKeyColumn();
    void UpdateHint();
    void ClearHint();
    // Ends a refused hint's shake with the button back in its place.
    void StopRefusal();
    // The colour of the side's discs (the falling disc's, so the board's palette holds).
    Platform::Color DiscColour(CellState side) const;
    // The side's symbol on a marker disc while the colour-blind switch is on, as on the board.
    void ShowSymbol(Platform::Image* symbol, CellState side);
    void RegisterListeners();
    void UnregisterListeners();
    void CancelComputerMove();
    void HideEmojiBubbles();

    Board* boardScr = nullptr;
    ::EmojiBoard* emojiBoard = nullptr;
    Player* player1Scr = nullptr;
    Player* player2Scr = nullptr;
    Platform::RoutineHandle pendingComputerMove = 0;
    bool isListening = false;
    bool isKeyColumnShown = false;
    std::int32_t hintColumn = -1;
    float hintLeft = 0;   // seconds the hint still glows
    float refuseLeft = 0; // seconds the refused hint button still shakes
    Platform::Vector2 hintButtonHome;
    Platform::Image* imgHintDisc = nullptr;
    Platform::GameObject* hintPulse = nullptr; // the glow picture, which pulses
    Platform::Image* keyMarkerSymbol = nullptr;
    Platform::Image* hintSymbol = nullptr;
};
