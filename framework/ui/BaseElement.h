#pragma once
// Base of every game UI element: screens, popups and notices.
//
// Lifecycle contract: the UI manager makes an element from its template, calls
// Init() once (the element fills its parent and starts hidden), then Show(data) and
// Hide() any number of times. Hiding keeps the object active: a hidden element has
// alpha 0 and lets touches through, but keeps running its per-frame work and keeps
// its state. Elements are never destroyed while the app runs.
// Closing a shown element shields the area it covered from presses for a double-tap
// interval (EventSystem::ShieldArea): a double tap on a button that closes a popup
// must not reach, with its second tap, whatever the popup covered.
// Subclasses bind their named children in Awake (once, at creation) and call the
// base first in every override.
#include "framework/Payload.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

class BaseElement : public Platform::Component {
public:
    Platform::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    bool IsHide() const { return isHide; }

    virtual void Init();
    virtual void Show(const Payload& data);
    virtual void Hide();
    virtual void Reset() {}
    virtual void OnClickedBackButton() {}

protected:
    Platform::CanvasGroup* canvasGroup = nullptr;
    bool isHide = false;

private:
    void SetActiveGroupCanvas(bool isAct);
    void ShieldCoveredArea();

    bool isShown = false; // shown since the last Hide (isHide starts false before Init)
};

// Screens: one full-screen view at a time.
class BaseScreen : public BaseElement {};

// Notices: small overlays that close nothing else.
class BaseNotify : public BaseElement {};
