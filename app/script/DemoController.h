#pragma once
// Drives the widget demo screen (`fourinrow --demo`): its button counts taps in the
// title, so a person or a script can see the handler run.
#include "platform/core/Component.h"

namespace Platform {
class Text;
}

class DemoController : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/Screen/DemoScreen";

    int Taps() const { return taps; }
    void OnPlayButton();

protected:
    void Awake() override;

private:
    Platform::Text* title = nullptr;
    int taps = 0;
};
