#include "game/play/popups/HowPopup.h"

#include "game/play/data/DataManager.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"

void HowPopup::Awake() {
    Platform::BindButton(gameObject(), "btnPlay", Platform::TemplateInstance::PathOf(gameObject()),
                         [this] { OnPlayButton(); });
}

void HowPopup::OnPlayButton() {
    PlayButtonSound();
    DataManager::Instance().DoneTutorial();
    Hide();
}
