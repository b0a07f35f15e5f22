#pragma once
// Where the keys go that no text field takes: to a key handler that wants them, or to a
// focus that moves between the controls a person could tap.
//
// - A registered IKeyHandler that WantsKeys() (the newest first) gets every such key: the
//   match screen plays by keys this way. Meanwhile no control shows the focus.
// - Otherwise the arrows move the focus to the nearest control in their direction (within
//   about 60 degrees of it; one lying across from the focused control, in its row or column,
//   comes first, the nearest of those, then the least off to the side), and Enter and Space
//   press the focused control as a tap does (the selection moves to it, its click handlers
//   run). A control can take the focus when it is a Selectable with
//   keyNavigation set, active, interactable, and a tap on its centre would click it, so a
//   popup's backdrop keeps the focus on the popup. Before the focus was placed (at first, and
//   after a tap), Enter presses the reachable control marked keyDefault, a popup's default
//   button, and any other navigation key places the focus first: on that default control,
//   else on the first control in reading order.
// - The focus shows, as a ring (object KEY_FOCUS_NAME) drawn over the focused control, only
//   in keyboard mode: from the first key until the next press of the pointer, which hides it.
//   When the focused control goes (hidden, covered, destroyed), the focus moves back to a
//   control that was covered and shows again (the button that opened a closing popup), else to
//   the start control of what is left.
// - Before all that, a registered IKeyHoldHandler (the newest first) may take a key, pressed
//   or released; a released key no such handler takes does nothing.
// - Escape and the keys no one uses do nothing (the game does not react to the back key).
//
// The event system sends the keys (EventSystem::InjectKey), tells of every press
// (OnPointerPressed) and calls Refresh once per frame after the input. Main thread only.
#include <cstddef>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/InputQueue.h"

namespace Platform {

class Component;
class GameObject;
class Selectable;

class KeyNavigator {
public:
    static constexpr const char* KEY_FOCUS_NAME = "KeyFocus";
    // The ring's pictures: a rounded frame (9-sliced) and a circle for round controls.
    static constexpr const char* RING_SPRITE = "Sprites/UI/focus_ring";
    static constexpr const char* ROUND_RING_SPRITE = "Sprites/UI/focus_ring_round";
    // How far the ring stands outside its control, in the control's own units.
    static constexpr float RING_MARGIN = 12;

    static KeyNavigator& Current();

    // `handler` must implement IKeyHandler or IKeyHoldHandler; it is forgotten when destroyed.
    void AddHandler(Component& handler);
    void RemoveHandler(Component& handler);

    void HandleKey(const KeyEvent& event);
    void OnPointerPressed();
    void Refresh();

    bool IsKeyboardMode() const { return keyboardMode; }
    // The focused control's object (shown or not), or nullptr.
    GameObject* Focused() const { return focused.Get(); }
    bool IsFocusShown() const;

    // Leaves keyboard mode and forgets the focus and the handlers (tests, scene resets).
    void Reset();

private:
    enum class Direction { Left, Right, Up, Down };

    KeyNavigator() = default;
    bool HandlerTakes(const KeyEvent& event);
    bool HoldHandlerTakes(const KeyEvent& event);
    bool AnyHandlerWants();
    std::vector<Selectable*> Reachable() const;
    static bool IsReachable(const Selectable* control);
    Selectable* FocusedControl() const;
    Selectable* StartControl() const;
    Selectable* DefaultControl() const;
    Selectable* Neighbour(const Selectable& from, Direction direction) const;
    void Move(Direction direction);
    void Press();
    void PlaceRing();
    void HideRing();
    // A new focus for one that can no longer be reached: a covered control that shows again,
    // else the start control.
    void ReplaceLostFocus();

    static constexpr std::size_t MAX_COVERED = 8;

    std::vector<ObjectRef<Component>> handlers;
    ObjectRef<GameObject> focused;
    // Controls that lost the focus while they still existed (covered by a popup), latest last.
    std::vector<ObjectRef<GameObject>> covered;
    ObjectRef<GameObject> ring;
    bool keyboardMode = false;
};

} // namespace Platform
