#pragma once
// The consent form's dialog: a dimmed screen with a card that asks whether ads may use
// the person's data, with "btnConsentAccept" and "btnConsentDecline". It takes every
// touch until answered, then destroys itself. Built from the template
// "Platform/ConsentDialog" (its root is "ConsentDialog"). Main thread.
#include <functional>

#include "platform/core/Component.h"

namespace Platform {

class ConsentDialogView : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/ConsentDialog";
    static constexpr const char* ACCEPT_BUTTON = "btnConsentAccept";
    static constexpr const char* DECLINE_BUTTON = "btnConsentDecline";

    // The dialog on screen (given the new `onAnswer`), or a new one; nullptr when the template
    // or one of its buttons is missing (logged).
    static ConsentDialogView* Open(std::function<void(bool accepted)> onAnswer);
    // The dialog on screen, or nullptr.
    static ConsentDialogView* Showing();

    void Answer(bool accepted);
    std::string TypeName() const override { return "ConsentDialogView"; }

private:
    std::function<void(bool)> onAnswer;
    bool answered = false;
};

} // namespace Platform
