#pragma once
// A short notice at the bottom of the screen, a title and a line of detail, over the game and
// the stand-ins (the share sheet's confirmation, a page that could not be opened). It never
// blocks touches, stays 2.5 s of real time, fades out in 0.3 s and removes itself. A new toast
// replaces the one on screen. Built from "Platform/Toast". Main thread only.
#include <string>

#include "platform/core/Component.h"

namespace Platform {

class CanvasGroup;
class Text;

class Toast : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/Toast";
    static constexpr float SHOW_SECONDS = 2.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    static Toast* Show(const std::string& title, const std::string& detail);
    static Toast* Current();
    // The texts shown (tests, diagnostics).
    std::string Title() const;
    std::string Detail() const;

    std::string TypeName() const override { return "Toast"; }

protected:
    void Update() override;

private:
    CanvasGroup* group = nullptr;
    Text* title = nullptr;
    Text* detail = nullptr;
    float shownFor = 0;
};

} // namespace Platform
