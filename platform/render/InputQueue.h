#pragma once
// Raw input from the window (or from tests and automation), waiting for the UI's
// event system and the focused text field to take it.
//
// Positions are in screen pixels with the origin at the bottom-left, like world
// units on an overlay canvas. The mouse stands for the single finger of a phone:
// the left button is the touch, and moves are reported only while it is down. A mouse
// moving with no button down is a Hover (a finger cannot hover; it leaving the window is a
// Hover far outside it). Each kind of event has its own first-in first-out list, so
// the pointer consumer and the text consumer never take each other's events.
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

struct PointerEvent {
    enum Type { Down, Move, Up, Hover };
    Type type = Down;
    Vector2 position;
};

// Typed text, UTF-8 (one or more characters).
struct TextEvent {
    std::string text;
};

// A pressed key. The editing keys go to a selected text field; otherwise keys go to the
// keyboard play and focus of the UI (KeyNavigator). Escape is the device's back key.
// Letters and digits are Character keys: `character` holds '0'..'9' or 'a'..'z'
// (lower case whatever the shift state); `ctrl` tells whether Control was held.
// A letter key also tells when it is let go (`released`), for what acts only while a key is
// held; everything else takes presses alone.
struct KeyEvent {
    enum Key { Backspace, Delete, Enter, Left, Right, Home, End, Escape, Up, Down, Space, Character, F1 };
    Key key = Enter;
    char character = 0;
    bool ctrl = false;
    bool released = false;
};

class InputQueue {
public:
    static void Push(const PointerEvent& event);
    static void Push(const TextEvent& event);
    static void Push(const KeyEvent& event);

    // Everything queued since the last take, oldest first; the list is emptied.
    static std::vector<PointerEvent> TakePointerEvents();
    static std::vector<TextEvent> TakeTextEvents();
    static std::vector<KeyEvent> TakeKeyEvents();

    // The finger as of the last pushed pointer event (not the last taken one).
    static bool PointerIsDown();
    static Vector2 PointerPosition();

    // Drops every queued event and lifts the finger (tests, scene resets).
    static void Clear();
};

} // namespace Platform
