#include "game/play/screens/MenuScreen.h"

#include "framework/ui/UIManager.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/OneOptionPopup.h"
#include "game/play/popups/SettingPopup.h"
#include "game/play/popups/StatsPopup.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/core/Random.h"
#include "platform/ui/TemplateBinding.h"

void MenuScreen::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    Platform::BindButton(gameObject(), "btnOne", path, [this] { OnOneButton(); });
    Platform::BindButton(gameObject(), "btnTwo", path, [this] { OnTwoButton(); });
    Platform::BindButton(gameObject(), "btnOnline", path, [this] { OnOnlineButton(); });
    Platform::BindButton(gameObject(), "btnHow", path, [this] { OnHowButton(); });
    Platform::BindButton(gameObject(), "btnRate", path, [this] { OnRateButton(); });
    Platform::BindButton(gameObject(), "btnAbout", path, [this] { OnAboutButton(); });
    Platform::BindButton(gameObject(), "btnSetting", path, [this] { OnSettingButton(); });
    Platform::BindButton(gameObject(), "btnStats", path, [this] { OnStatsButton(); });
}

void MenuScreen::MaybeShowInterstitial() {
    if (Platform::Random::Range(0, 100) < INTERSTITIAL_CHANCE) SdkHooks::Current().ShowInterstitial(false);
}

void MenuScreen::OnOneButton() {
    MaybeShowInterstitial();
    PlayButtonSound();
    GameManager::Instance().MyMode = GameMode::One;
    UIManager::Instance().ShowPopup<OneOptionPopup>();
}

void MenuScreen::OnTwoButton() {
    MaybeShowInterstitial();
    PlayButtonSound();
    SdkHooks::Current().Record("two");
    GameManager::Instance().MyMode = GameMode::Two;
    UIManager::Instance().ShowScreen<GameScreen>();
}

void MenuScreen::OnStatsButton() {
    PlayButtonSound();
    UIManager::Instance().ShowPopup<StatsPopup>();
}

void MenuScreen::OnHowButton() {
    MaybeShowInterstitial();
    PlayButtonSound();
    UIManager::Instance().ShowPopup<HowPopup>();
}

void MenuScreen::OnRateButton() {
    PlayButtonSound();
    SdkHooks::Current().Record("rate");
    SdkHooks::Current().GotoRateAppByUrl();
}

void MenuScreen::OnAboutButton() {
    PlayButtonSound();
    SdkHooks::Current().Record("more");
    UIManager::Instance().ClearPopup();
    SdkHooks::Current().GoToMyStore();
}

void MenuScreen::OnSettingButton() {
    PlayButtonSound();
    UIManager::Instance().ShowPopup<SettingPopup>();
}
