#pragma once
// How to play: the rules in a few lines and a picture (the template's content).
// Its one button, the child "btnPlay", marks the tutorial done and closes it.
#include "framework/ui/BasePopup.h"

class HowPopup : public BasePopup {
public:
    void OnPlayButton();

protected:
    void Awake() override;
};
