#include "game/play/popups/SettingPopup.h"

#include "game/play/data/DataManager.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

void SettingPopup::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    lblSound = &Platform::Bind<Platform::Text>(gameObject(), "lblSound", path);
    lblMusic = &Platform::Bind<Platform::Text>(gameObject(), "lblMusic", path);
    lblColorBlind = &Platform::Bind<Platform::Text>(gameObject(), "lblColorBlind", path);
    Platform::BindButton(gameObject(), "btnSound", path, [this] { OnSoundButton(); });
    Platform::BindButton(gameObject(), "btnMusic", path, [this] { OnMusicButton(); });
    Platform::BindButton(gameObject(), "btnColorBlind", path, [this] { OnColorBlindButton(); });
    Platform::BindButton(gameObject(), "btnClose", path, [this] { OnCloseButton(); });
}

void SettingPopup::Show(const Payload& data) {
    BasePopup::Show(data);
    ShowSwitches();
}

void SettingPopup::OnSoundButton() {
    PlayButtonSound();
    AudioManager::Instance().SwitchSoundState();
    ShowSwitches();
}

void SettingPopup::OnMusicButton() {
    PlayButtonSound();
    AudioManager::Instance().SwitchMusicState();
    ShowSwitches();
}

void SettingPopup::OnColorBlindButton() {
    PlayButtonSound();
    DataManager& store = DataManager::Instance();
    store.SetColorBlind(!store.IsColorBlind());
    ShowSwitches();
}

void SettingPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}

void SettingPopup::ShowSwitches() {
    const AudioManager& audio = AudioManager::Instance();
    lblSound->text = audio.IsSoundMuted() ? "SOUND: OFF" : "SOUND: ON";
    lblMusic->text = audio.IsMusicMuted() ? "MUSIC: OFF" : "MUSIC: ON";
    lblColorBlind->text = DataManager::Instance().IsColorBlind() ? "COLORBLIND: ON" : "COLORBLIND: OFF";
}
