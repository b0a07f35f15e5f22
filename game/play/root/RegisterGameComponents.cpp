#include "game/play/root/RegisterGameComponents.h"

#include "game/play/data/ConfigGame.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterEmojiComponents.h"
#include "game/play/root/RegisterMatchComponents.h"
#include "game/play/root/RegisterMenuComponents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProperties.h"

// Properties of "GameManager": AlreadyCreated (bool), Config (resource path of the game
// configuration asset).
void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Platform::ComponentRegistry::Register(
        "GameManager", [](Platform::GameObject& object, const nlohmann::json& properties) {
            Platform::ComponentRegistry::WarnUnknownKeys("GameManager", properties, {{"AlreadyCreated", "Config"}});
            auto* manager = object.AddComponent<GameManager>();
            Platform::TemplateProperties::Read(properties, "AlreadyCreated", manager->AlreadyCreated);
            std::string config;
            if (Platform::TemplateProperties::Read(properties, "Config", config))
                manager->Config = ConfigGame::Load(config).get();
            return manager;
        });
    RegisterMatchComponents();
    RegisterMenuComponents();
    RegisterEmojiComponents();
}
