#pragma once
// The store's "rate this game" dialog, as the in-app review stand-in shows it: five stars,
// Submit (usable once a star is chosen) and Not now. Either button closes the dialog and
// reports the stars given (0 for Not now). Built from the template "Platform/ReviewDialog".
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {

class Button;
class Image;

class ReviewDialog : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/ReviewDialog";

    // Opens a dialog; `closed` receives the stars given. nullptr when the template is missing.
    static ReviewDialog* Open(std::function<void(int stars)> closed);

    void ChooseStars(int stars);
    void Submit();
    void Dismiss();
    int Stars() const { return stars; }

    std::string TypeName() const override { return "ReviewDialog"; }

protected:
    void Awake() override;

private:
    void Close(int given);

    std::vector<Image*> starImages;
    Button* btnSubmit = nullptr;
    Button* btnNotNow = nullptr;
    std::function<void(int)> closed;
    int stars = 0;
    bool closing = false;
};

} // namespace Platform
