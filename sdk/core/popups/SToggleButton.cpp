#include "sdk/core/popups/SToggleButton.h"

#include "platform/core/GameObject.h"

namespace InHouseSDK {

void SToggleButton::Init(bool isOn) {
    isEnable = isOn;
    if (Platform::GameObject* on = gEnable.Get()) on->SetActive(isOn);
    if (Platform::GameObject* off = gDisable.Get()) off->SetActive(!isOn);
}

} // namespace InHouseSDK
