#pragma once
// A push button: a tap on it calls the onClick listeners, in the order added,
// when the button is active and interactable at the moment of the release.
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
    // What a tap does, for code that presses the button without a pointer.
    void Press();

    std::string TypeName() const override { return "Button"; }
};

} // namespace Platform
