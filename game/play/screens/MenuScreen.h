#pragma once
// The main menu, the resting screen of the app. Its buttons are the children named
// "btnOne", "btnTwo", "btnOnline", "btnHow", "btnRate", "btnAbout", "btnSetting" and "btnStats",
// bound at creation to the handlers below.
#include "framework/ui/BaseElement.h"

class MenuScreen : public BaseScreen {
public:
    // Chance, in percent, that One, Two and How ask for an interstitial first (the
    // ads manager applies its own pacing on top).
    static constexpr int INTERSTITIAL_CHANCE = 20;

    // Against the computer: the one-player options popup.
    void OnOneButton();
    // Two people on one device: straight to the match screen.
    void OnTwoButton();
    void OnHowButton();
    void OnRateButton();
    void OnAboutButton();
    void OnSettingButton();
    // The kept record: the STATS popup.
    void OnStatsButton();
    // Online play is declared but not offered: no sound, no change.
    void OnOnlineButton() {}

protected:
    void Awake() override;

private:
    // One uniform draw in 0..99 per press; below the chance asks for an interstitial.
    static void MaybeShowInterstitial();
};
