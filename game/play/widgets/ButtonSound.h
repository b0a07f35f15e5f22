#pragma once
// The click every button handler of the game's screens and popups plays first.
#include "framework/AudioManager.h"

inline void PlayButtonSound() {
    // While the app closes the manager is gone and the click is skipped.
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
}
