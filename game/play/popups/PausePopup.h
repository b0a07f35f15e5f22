#pragma once
// The pause popup of the match screen. The match is never stopped behind it: it
// only offers to go on, to go back to the menu, and one switch for sound and music
// together. Buttons: the children "btnContinue", "btnHome", "btnSound"; the label
// of the switch: the child "lblSound"; optionally a speaker icon "imgSound" that
// follows the switch.
#include "framework/ui/BasePopup.h"

namespace Platform {
class Image;
class Text;
} // namespace Platform

class PausePopup : public BasePopup {
public:
    Platform::Text* lblSound = nullptr;
    Platform::Image* imgSound = nullptr;
    // The state the popup shows; recomputed at each opening.
    bool isOnSound = false;

    // Shows the switch on only when neither sound nor music is muted.
    void Show(const Payload& data) override;

    void OnContinueButton();
    void OnHomeButton();
    void OnSoundButton();
    // Drives both audio switches together (each stored at once) and the label.
    void SetSoundState(bool isOn);

protected:
    void Awake() override;
};
