#pragma once
// The screen that opens the app: a progress bar fills in 4.5 to 6.2 s, then the menu
// opens. The bar is decoration; nothing is loaded while it fills.
#include "framework/ui/BaseElement.h"

namespace Platform {
class Slider;
}

class ScreenLoading : public BaseScreen {
public:
    static constexpr float MIN_LOAD_TIME = 4.5f;
    static constexpr float MAX_LOAD_TIME = 6.2f;

    // The bar, values 0 to 1; the child "slProgress", bound at creation.
    Platform::Slider* slProgress = nullptr;

    // Restarts the fill (a sequence tagged with this screen) over a fresh random time.
    void Show(const Payload& data) override;

    // The fill time drawn by the last Show, in seconds.
    float LoadDuration() const { return loadDuration; }

protected:
    void Awake() override;

private:
    float loadDuration = 0;
};
