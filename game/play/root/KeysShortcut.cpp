#include "game/play/root/KeysShortcut.h"

#include "framework/ui/UIManager.h"
#include "game/play/popups/KeysPopup.h"
#include "platform/ui/KeyNavigator.h"

void KeysShortcut::OnEnable() { Platform::KeyNavigator::Current().AddHandler(*this); }

void KeysShortcut::OnDisable() { Platform::KeyNavigator::Current().RemoveHandler(*this); }

bool KeysShortcut::OnKeyHold(const Platform::KeyEvent& event) {
    if (event.key != Platform::KeyEvent::F1) return false;
    if (event.released) return true;
    UIManager& ui = UIManager::Instance();
    KeysPopup* shown = ui.FindExistPopup<KeysPopup>();
    if (shown && !shown->IsHide())
        shown->Hide();
    else
        ui.ShowPopup<KeysPopup>();
    return true;
}
