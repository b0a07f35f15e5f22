#pragma once
// The match screen and the controller of the match played on it.
//
// Sections: element hooks; button handlers; keyboard play; game bus listeners; match steps;
// emoji.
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
// Its parts, each in a class of its own: keyboard play (KeyboardPlay: this screen is the
// Platform::IKeyHandler and hands it every key while no popup or other overlay covers the
// board), the hint's glow and its refusal (HintGlow) and the emoji chat (EmojiChat).
//
// The hint (btnHint, H): while a person is to move, the column HintMove gives for that side
// glows above the board (HintGlow) and "hint" is recorded; otherwise the press is refused: the
// click sounds, the button shakes, nothing glows and nothing is recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Payload.h"
#include "framework/ui/BaseElement.h"
#include "game/board/MinMaxAI.h"
#include "game/play/screens/EmojiChat.h"
#include "game/play/screens/HintGlow.h"
#include "game/play/screens/KeyboardPlay.h"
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
    // Optional children: the hint button, the keyboard's column highlight and the hint's glow,
    // handed to KeyboardPlay and HintGlow at creation.
    Platform::Button* btnHint = nullptr;
    Platform::GameObject* imgKeyColumn = nullptr;
    Platform::Image* imgKeyMarker = nullptr;
    Platform::GameObject* pHintGlow = nullptr;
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
    // Shown, with no popup open and nothing else over the board (a tap on its middle would
    // reach a cell).
    bool WantsKeys() const override;
    // Hands the key to keyboard play (KeyboardPlay).
    void OnKey(const Platform::KeyEvent& event) override;
    // The highlighted column of keyboard play; the centre at each match set-up.
    std::int32_t KeyColumn() const { return keys.Column(); }
    // Whether the column highlight shows now.
    bool IsKeyColumnShown() const { return keys.IsShown(); }
    // A person may move now: Ready, no computer move pending, and in mode One the person's turn.
    bool IsPersonsTurn() const;
    // The column glowing for a hint, or -1 when none glows.
    std::int32_t HintGlowColumn() const { return hint.Column(); }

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
    void RegisterListeners();
    void UnregisterListeners();
    void CancelComputerMove();

    Board* boardScr = nullptr;
    ::EmojiBoard* emojiBoard = nullptr;
    Player* player1Scr = nullptr;
    Player* player2Scr = nullptr;
    Platform::RoutineHandle pendingComputerMove = 0;
    bool isListening = false;
    KeyboardPlay keys{*this};
    HintGlow hint;
    EmojiChat chat{*this};
};
