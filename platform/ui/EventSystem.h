#pragma once
// Routes pointer, text and key input to UI elements.
//
// A press hit-tests every active, enabled Graphic under a root canvas with
// raycastTarget set whose groups let raycasts through
// (CanvasGroup::EffectiveBlocksRaycasts) and whose rectangle holds the point; the
// topmost in drawing order wins (Canvas::ForEachGraphic: canvases by sorting order,
// then hierarchy order, a later sibling or a child on top). Alpha plays no part. The press goes
// to the nearest ancestor-or-self object with an IPointerDownHandler (or, lacking
// one, an IPointerClickHandler). Releasing sends OnPointerUp to that object and a
// click only when the release lands on the same click handler that took the
// press. Drags go to the nearest IDragHandler; when that is a different object
// than the pressed one, a drag starts after dragThreshold pixels and cancels the
// press (no click). The press also moves the selection to the nearest
// ISelectHandler (or clears it); text input goes to the selected object, and so do
// keys when it is a text field; other keys go to KeyNavigator. Every press tells
// KeyNavigator that the pointer is in use again (its focus hides).
//
// A shielded area (ShieldArea) drops the presses that begin inside it until its time
// is up: neither a press, nor a release, nor a click reaches anything there.
//
// Each pointer id is followed on its own. With Input::multiTouchEnabled off, a
// second pointer is ignored while one is down.
//
// Install() hooks the engine's Input phase, which drains the display's input
// queue once per frame. The Inject*/Tap calls dispatch at once, for tests and
// the app's automation. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class GameObject;
class Graphic;

class EventSystem {
public:
    static EventSystem& Current();

    // Adds the Input-phase hook once; further calls do nothing.
    void Install();
    void Uninstall();
    bool IsInstalled() const { return hookId != 0; }

    void InjectPointerDown(Vector2 position, int pointerId = 0);
    void InjectPointerMove(Vector2 position, int pointerId = 0);
    void InjectPointerUp(Vector2 position, int pointerId = 0);
    // The mouse moved to `position` with no button down: the nearest IPointerHoverHandler
    // under it hears of it, the one it left hears that the hover ended.
    void InjectPointerHover(Vector2 position);
    // A press and a release at the same point.
    void Tap(Vector2 position, int pointerId = 0);
    void InjectText(const std::string& utf8);
    // A key goes to the selected object when that is a text field (ITextInputHandler),
    // otherwise to the keyboard play and focus (KeyNavigator).
    void InjectKey(const KeyEvent& event);
    void InjectKey(KeyEvent::Key key) { InjectKey(KeyEvent{key}); }

    // The object a tap at `position` would click (the click handler over the topmost
    // graphic there), shields aside; nullptr when there is none.
    GameObject* ClickTargetAt(Vector2 position) const;
    // Clicks `target` as a tap on its centre would (the selection moves to it, its click
    // handlers run), without a press or a release: keyboard presses of focused controls come
    // this way.
    void Click(GameObject* target);

    // The topmost graphic that accepts touches at `position`, or nullptr.
    Graphic* Raycast(Vector2 position) const;
    // Every such graphic, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 position) const;

    GameObject* SelectedGameObject() const { return selected.Get(); }
    // Sends OnDeselect to the old selection and OnSelect to the new one.
    void SetSelectedGameObject(GameObject* object);

    bool IsPointerDown(int pointerId = 0) const { return pointers.count(pointerId) > 0; }
    // The object that took the press of this pointer, or nullptr.
    GameObject* PressedObject(int pointerId = 0) const;

    // Drops every press that begins inside `area` (world pixels, origin bottom-left)
    // during the next `seconds` of real time. An element that closes on a release
    // shields what it covered, so the second tap of a double tap does not reach what
    // lay under it.
    void ShieldArea(Rect area, double seconds);
    bool IsShielded(Vector2 position) const;
    // The longest a person takes between the two taps of a double tap.
    static constexpr double DOUBLE_TAP_SECONDS = 0.3;

    // Movement, in pixels, before a drag on another object than the pressed one starts.
    float dragThreshold = 10;

    // Forgets every press, shield and the selection without sending events (tests, scene resets).
    void Reset();

private:
    struct Pointer {
        PointerEventData data;
        ObjectRef<GameObject> pressTarget;
        ObjectRef<GameObject> clickTarget;
        ObjectRef<GameObject> dragTarget;
    };

    EventSystem() = default;
    void ProcessQueuedInput();
    void BeginDrag(int pointerId);

    struct Shield {
        Rect area;
        double until; // unscaled time since start
    };

    std::map<int, Pointer> pointers;
    std::vector<Shield> shields;
    ObjectRef<GameObject> selected;
    ObjectRef<GameObject> hovered;
    int hookId = 0;
    void EndHover();
};

} // namespace Platform
