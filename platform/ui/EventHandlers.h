#pragma once
// Interfaces a component implements to receive events from the EventSystem. They are
// kept together as one small family, one method or three each.
//
// Pointer events go to the nearest ancestor-or-self of the touched graphic whose
// object has a component implementing the interface; every such component on
// that object receives the call. Selection, text and key events go to the
// selected object (see EventSystem::SetSelectedGameObject).
#include <string>

#include "platform/render/InputQueue.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the element that took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // A tap: release over the same element that took the press.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// The pointer rests over the object, no button down (a mouse; a finger cannot hover). Each
// Hover event over it calls OnPointerHover; OnPointerHoverEnd follows once it is elsewhere
// or pressed.
class IPointerHoverHandler {
public:
    virtual ~IPointerHoverHandler() = default;
    virtual void OnPointerHover() = 0;
    virtual void OnPointerHoverEnd() = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    // `text` is UTF-8; one call may carry several characters.
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnKeyDown(KeyEvent::Key key) = 0;
};

// A component that takes the keyboard while it wants to (a screen with nothing over it),
// registered with KeyNavigator::AddHandler. While one wants the keys it gets every key
// that no text field takes, and the focus of the other controls hides.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual bool WantsKeys() const = 0;
    virtual void OnKey(const KeyEvent& event) = 0;
};

// A component that acts while a key is held (shows something until the key is let go),
// registered with KeyNavigator::AddHandler. It is offered every key, pressed and released,
// before anything else, and keeps those it takes (returns true for).
class IKeyHoldHandler {
public:
    virtual ~IKeyHoldHandler() = default;
    virtual bool OnKeyHold(const KeyEvent& event) = 0;
};

} // namespace Platform
