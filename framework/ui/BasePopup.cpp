/*
 * Sets a popup up like any element, then tints its own Image translucent black.
 */
#include "framework/ui/BasePopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void BasePopup::Init() {
    BaseElement::Init();
    if (IgnoreBGColor) return;
    if (auto* background = gameObject().GetComponent<Platform::Image>()) background->color = {0, 0, 0, 0.4f};
}
