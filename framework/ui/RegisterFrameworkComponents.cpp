#include "framework/ui/RegisterFrameworkComponents.h"

#include "framework/ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProperties.h"

// Properties: "UIManager": AlreadyCreated (bool); references cScreen, cPopup, cNotify,
// cOverlap, container (object names) and MyCanvas (the object carrying the Canvas).
void RegisterFrameworkComponents() {
    Platform::ComponentRegistry::Register(
        "UIManager", [](Platform::GameObject& object, const nlohmann::json& properties) {
            Platform::ComponentRegistry::WarnUnknownKeys(
                "UIManager", properties,
                {{"AlreadyCreated", "cScreen", "cPopup", "cNotify", "cOverlap", "container", "MyCanvas"}});
            auto* manager = object.AddComponent<UIManager>();
            Platform::TemplateProperties::Read(properties, "AlreadyCreated", manager->AlreadyCreated);
            return manager;
        });
}
