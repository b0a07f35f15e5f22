#include "game/play/screens/KeyboardPlay.h"

#include <algorithm>

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/play/root/GameManager.h"
#include "game/play/screens/GameScreen.h"
#include "platform/core/GameObject.h"
#include "platform/render/InputQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyNavigator.h"

void KeyboardPlay::Bind(Platform::Image* markerSymbol) {
    Platform::Image* disc = screen.imgKeyMarker;
    highlight = ColumnMarker(screen.imgKeyColumn, nullptr, nullptr);
    marker = ColumnMarker(disc ? &disc->gameObject() : nullptr, disc, markerSymbol);
    highlight.SetShown(false);
    marker.SetShown(false);
}

void KeyboardPlay::OnKey(const Platform::KeyEvent& event) {
    using Key = Platform::KeyEvent;
    const bool wasShown = isShown;
    Update(); // keyboard mode is on from this key
    switch (event.key) {
    case Key::Left:
    case Key::Right:
        if (wasShown) column = std::clamp(column + (event.key == Key::Left ? -1 : 1), 0, Constant::NUM_COL_BOARD - 1);
        break;
    case Key::Enter:
    case Key::Space:
    case Key::Down:
        if (wasShown) DropInto(column);
        break;
    case Key::Character:
        if (event.character >= '1' && event.character <= '7') {
            column = event.character - '1';
            DropInto(column);
        } else if (event.character == 'u' || (event.character == 'z' && event.ctrl)) {
            Press(screen.btnUndo);
        } else if (event.character == 'p') {
            Press(screen.btnPause);
        } else if (event.character == 'h') {
            Press(screen.btnHint);
        }
        break;
    default: break;
    }
    Update();
}

void KeyboardPlay::Update() {
    isShown = Platform::KeyNavigator::Current().IsKeyboardMode() && screen.WantsKeys();
    highlight.SetShown(isShown);
    // The marker is the disc a person is about to drop: none while the computer is to move or after the end.
    const CellState turn = screen.curTurn;
    const bool markerShown = isShown && screen.MyState != GameState::Finished && turn != CellState::None &&
                             !(GameManager::Instance().MyMode == GameMode::One && turn == CellState::User2);
    marker.SetShown(markerShown);
    if (!isShown) return;
    const Board& board = *screen.BoardScr();
    highlight.Place(board, column);
    if (!screen.imgKeyMarker) return;
    marker.Place(board, column);
    marker.Paint(board, turn);
}

void KeyboardPlay::Hide() {
    isShown = false;
    highlight.SetShown(false);
    marker.SetShown(false);
}

void KeyboardPlay::DropInto(std::int32_t col) {
    // The same path as a tap on the column: its cell's button, which asks for the drop while Ready.
    Cell* top = screen.BoardScr()->myCells[Constant::NUM_ROW_BOARD - 1][col];
    if (auto* button = top ? top->gameObject().GetComponent<Platform::Button>() : nullptr) button->Press();
}

void KeyboardPlay::Press(Platform::Button* button) {
    if (button) button->Press(); // nothing while the button is hidden, as for a tap
}
