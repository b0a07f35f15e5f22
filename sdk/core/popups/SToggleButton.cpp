/*
 * Keeps a two-state button's look in step with its state: Init stores the state, activates one
 * look and deactivates the other, skipping a look that is not set.
 */
#include "sdk/core/popups/SToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TemplateScope.h"

namespace InHouseSDK {

void SToggleButton::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    scope.Resolve(properties, "gEnable", gEnable);
    scope.Resolve(properties, "gDisable", gDisable);
}

void SToggleButton::Init(bool isOn) {
    isEnable = isOn;
    if (Platform::GameObject* on = gEnable.Get()) on->SetActive(isOn);
    if (Platform::GameObject* off = gDisable.Get()) off->SetActive(!isOn);
}

} // namespace InHouseSDK
