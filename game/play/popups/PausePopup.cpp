#include "game/play/popups/PausePopup.h"

#include "framework/ui/UIManager.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"

void PausePopup::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    lblSound = &Platform::Bind<Platform::Text>(gameObject(), "lblSound", path);
    if (Platform::GameObject* icon = Platform::TemplateScope::Find(gameObject(), "imgSound"))
        imgSound = icon->GetComponent<Platform::Image>();
    Platform::BindButton(gameObject(), "btnContinue", path, [this] { OnContinueButton(); });
    Platform::BindButton(gameObject(), "btnHome", path, [this] { OnHomeButton(); });
    Platform::BindButton(gameObject(), "btnSound", path, [this] { OnSoundButton(); });
}

void PausePopup::Show(const Payload& data) {
    BasePopup::Show(data);
    SetSoundState(!AudioManager::Instance().IsMuted());
}

void PausePopup::OnContinueButton() {
    PlayButtonSound();
    Hide();
}

void PausePopup::OnHomeButton() {
    PlayButtonSound();
    UIManager::Instance().ShowScreen<MenuScreen>();
}

void PausePopup::OnSoundButton() {
    PlayButtonSound();
    SetSoundState(!isOnSound);
}

void PausePopup::SetSoundState(bool isOn) {
    isOnSound = isOn;
    AudioManager& audio = AudioManager::Instance();
    if (isOn) {
        audio.UnmuteSound();
        audio.UnmuteMusic();
        lblSound->text = "SOUND: ON";
        if (imgSound) imgSound->SetSprite("Sprites/Icons/icon_sound_on");
    } else {
        lblSound->text = "SOUND: OFF";
        if (imgSound) imgSound->SetSprite("Sprites/Icons/icon_sound_off");
        audio.MuteSound();
        audio.MuteMusic();
    }
}
