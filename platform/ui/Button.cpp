/*
 * Sends pointer clicks and direct presses through one check before onClick.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace Platform
