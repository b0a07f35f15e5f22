#pragma once
// Popups: dialogs over a screen; at most one is visible at a time.
#include "framework/ui/BaseElement.h"

class BasePopup : public BaseElement {
public:
    // Set in the template; when false the popup's own background image becomes a dim backdrop.
    bool IgnoreBGColor = false;

    void Init() override;
};
