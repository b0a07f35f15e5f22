#include "sdk/services/RegisterServiceComponents.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProperties.h"
#include "sdk/services/NotifyRate.h"
#include "sdk/services/RateStartItem.h"

// Properties: "NotifyRate": none (its children are bound by name: gContainer, btnNo, btnRate,
// and the RateStartItem stars); "RateStartItem": clNormal, clRate (colours).
void RegisterServiceComponents() {
    using Platform::TemplateProperties;
    Platform::ComponentRegistry::RegisterPlain<InHouseSDK::NotifyRate>("NotifyRate");
    Platform::ComponentRegistry::Register(
        "RateStartItem", [](Platform::GameObject& object, const nlohmann::json& properties) {
            Platform::ComponentRegistry::WarnUnknownKeys("RateStartItem", properties, {{"clNormal", "clRate"}});
            auto* star = object.AddComponent<InHouseSDK::RateStartItem>();
            TemplateProperties::Read(properties, "clNormal", star->clNormal);
            TemplateProperties::Read(properties, "clRate", star->clRate);
            return static_cast<Platform::Component*>(star);
        });
}
