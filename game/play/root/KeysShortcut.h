#pragma once
// F1, wherever the player is: shows the keys (KeysPopup), or closes them when they show.
// Sits on the game's root object, registered with the keyboard for as long as it is enabled,
// and offered keys before the screens' own keyboard play.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class KeysShortcut : public Platform::Component, public Platform::IKeyHoldHandler {
public:
    bool OnKeyHold(const Platform::KeyEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
