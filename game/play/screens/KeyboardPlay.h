#pragma once
// Keyboard play on the match screen, whose key handler passes every key here while the screen
// wants keys (shown, with no popup or other overlay over the board).
//
// Left and Right move a highlighted column (clamped at the edges), Enter, Space and Down drop
// into it, the digits 1..7 drop into that column at once, U or Ctrl+Z undo, P pauses and H asks
// for a hint, each through the same cell or button a tap would press, so the screen's rules
// for taps hold. The highlight (the screen's "imgKeyColumn" and "imgKeyMarker", a disc of the
// side a person is about to drop, with its symbol "imgKeyMarkerSymbol") shows only in keyboard
// mode: from a key until the next tap. When it is hidden, an arrow or a drop key only shows it.
//
// A part of its screen, made with it: it reads the screen's match state, board and buttons,
// and observes the highlight's children, bound once (Bind) and each of which may be absent.
#include <cstdint>

#include "game/play/screens/ColumnMarker.h"
#include "game/search/Constant.h"

namespace Platform {
class Button;
class Image;
struct KeyEvent;
} // namespace Platform

class GameScreen;

class KeyboardPlay {
public:
    explicit KeyboardPlay(GameScreen& screen) : screen(screen) {}
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // Takes the screen's highlight children (imgKeyColumn, imgKeyMarker) and the marker's
    // symbol, and hides the highlight.
    void Bind(Platform::Image* markerSymbol);

    void OnKey(const Platform::KeyEvent& event);
    // Shows or hides the highlight as keyboard mode and the match stand now, over the column.
    void Update();
    // Hides the highlight until keyboard mode shows it again (the screen is hidden).
    void Hide();

    std::int32_t Column() const { return column; }
    // Moves the highlight to `col` (a hint's column, so that Enter drops the hinted disc).
    void SetColumn(std::int32_t col) { column = col; }
    // Back to the centre column (at each match set-up).
    void Centre() { column = Constant::NUM_COL_BOARD / 2; }
    // Whether the highlight shows now.
    bool IsShown() const { return isShown; }

private:
    void DropInto(std::int32_t col);
    static void Press(Platform::Button* button);

    GameScreen& screen;
    ColumnMarker highlight;
    ColumnMarker marker;
    std::int32_t column = Constant::NUM_COL_BOARD / 2;
    bool isShown = false;
};
