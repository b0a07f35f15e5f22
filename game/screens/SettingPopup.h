#pragma once
// The settings popup, opened from the menu. Its controls only call the audio
// manager's switches and close the popup:
//   "btnSound"  sound effects on/off (SwitchSoundState), label "lblSound";
//   "btnMusic"  music on/off (SwitchMusicState), label "lblMusic";
//   "btnClose"  closes the popup.
// The labels read the switches when the popup opens and after each press.
#include "framework/ui/BasePopup.h"

namespace Platform {
class Text;
}

class SettingPopup : public BasePopup {
public:
    Platform::Text* lblSound = nullptr;
    Platform::Text* lblMusic = nullptr;

    void Show(const Payload& data) override;

    void OnSoundButton();
    void OnMusicButton();
    void OnCloseButton();

protected:
    void Awake() override;

private:
    void ShowSwitches();
};
