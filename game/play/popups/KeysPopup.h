#pragma once
// The keys the game takes, one row each (the template's content), opened and closed by F1
// (KeysShortcut) from anywhere. Its one button, the child "btnClose", closes it.
#include "framework/ui/BasePopup.h"

class KeysPopup : public BasePopup {
public:
    void OnCloseButton();

protected:
    void Awake() override;
};
