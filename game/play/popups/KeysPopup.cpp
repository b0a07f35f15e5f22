#include "game/play/popups/KeysPopup.h"

#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"

void KeysPopup::Awake() {
    Platform::BindButton(gameObject(), "btnClose", Platform::TemplateInstance::PathOf(gameObject()),
                         [this] { OnCloseButton(); });
}

void KeysPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}
