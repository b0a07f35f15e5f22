#pragma once
// The settings popup, opened from the menu. Its controls only call the audio
// manager's switches and close the popup:
//   "btnSound"  sound effects on/off (SwitchSoundState), label "lblSound";
//   "btnMusic"  music on/off (SwitchMusicState), label "lblMusic";
//   "btnColorBlind"  the colour-blind switch (symbols on the discs and panels, stored by
//               DataManager), label "lblColorBlind";
//   "btnClose"  closes the popup.
// The labels read the switches when the popup opens and after each press.
// The colour-blind switch is the game's setting, not the audio manager's: the next match
// shows its symbols (the popup opens from the menu, never during a match).
#include "framework/ui/BasePopup.h"

namespace Platform {
class Text;
}

class SettingPopup : public BasePopup {
public:
    Platform::Text* lblSound = nullptr;
    Platform::Text* lblMusic = nullptr;
    Platform::Text* lblColorBlind = nullptr;

    void Show(const Payload& data) override;

    void OnSoundButton();
    void OnMusicButton();
    void OnColorBlindButton();
    void OnCloseButton();

protected:
    void Awake() override;

private:
    void ShowSwitches();
};
