#include "game/screens/KeysPopup.h"

#include "game/screens/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"

void KeysPopup::Awake() {
    Platform::BindButton(gameObject(), "btnClose", Platform::TemplateInstance::PathOf(gameObject()),
                         [this] { OnCloseButton(); });
}

void KeysPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}
