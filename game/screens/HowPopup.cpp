/*
 * The play button's handler sets the tutorial-done mark before hiding; `Hide` alone does not set
 * it in this class.
 */
#include "game/screens/HowPopup.h"

#include "game/screens/ButtonSound.h"
#include "game/screens/DataManager.h"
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
