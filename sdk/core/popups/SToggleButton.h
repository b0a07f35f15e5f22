#pragma once
// A two-state button look: gEnable shows while on, gDisable while off. Setting IsEnable
// changes the state only; Init and SwitchState change the look too.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {
class GameObject;
}

namespace InHouseSDK {

class SToggleButton : public Platform::Component, public Platform::ITemplateReferences {
public:
    // Set in the template ("gEnable", "gDisable": names): the "on" and the "off" look.
    Platform::ObjectRef<Platform::GameObject> gEnable;
    Platform::ObjectRef<Platform::GameObject> gDisable;

    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;

    void Init(bool isOn);
    void SwitchState() { Init(!isEnable); }

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value) { isEnable = value; }

private:
    bool isEnable = false;
};

} // namespace InHouseSDK
