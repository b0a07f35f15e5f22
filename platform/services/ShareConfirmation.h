#pragma once
// The share sheet stand-in's short confirmation at the bottom of the screen: what happened
// and the picture's path. It never blocks touches, stays 2.5 s of real time, fades out in
// 0.3 s and removes itself. A new confirmation replaces the one on screen.
// Built from "Platform/ShareConfirmation".
#include <string>

#include "platform/core/Component.h"

namespace Platform {

class CanvasGroup;

class ShareConfirmation : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/ShareConfirmation";
    static constexpr float SHOW_SECONDS = 2.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    static ShareConfirmation* Show(const std::string& title, const std::string& detail);
    static ShareConfirmation* Current();

    std::string TypeName() const override { return "ShareConfirmation"; }

protected:
    void Update() override;

private:
    CanvasGroup* group = nullptr;
    float shownFor = 0;
};

} // namespace Platform
