#include "game/play/root/RegisterMenuComponents.h"

#include <nlohmann/json.hpp>

#include "game/play/popups/HowPopup.h"
#include "game/play/popups/KeysPopup.h"
#include "game/play/popups/OneOptionPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/SettingPopup.h"
#include "game/play/popups/StatsPopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/screens/ScreenLoading.h"
#include "game/play/widgets/FullScreenImage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProperties.h"

namespace {

using Platform::TemplateProperties;

template <class T>
void RegisterPopup(const char* name) {
    Platform::ComponentRegistry::Register(name, [name](Platform::GameObject& object, const nlohmann::json& properties) {
        if constexpr (std::is_same_v<T, OneOptionPopup>)
            Platform::ComponentRegistry::WarnUnknownKeys(name, properties, {{"IgnoreBGColor", "clSelect"}});
        else
            Platform::ComponentRegistry::WarnUnknownKeys(name, properties, {{"IgnoreBGColor"}});
        T* popup = object.AddComponent<T>();
        TemplateProperties::Read(properties, "IgnoreBGColor", popup->IgnoreBGColor);
        if constexpr (std::is_same_v<T, OneOptionPopup>)
            TemplateProperties::Read(properties, "clSelect", popup->clSelect);
        return static_cast<Platform::Component*>(popup);
    });
}

} // namespace

void RegisterMenuComponents() {
    Platform::ComponentRegistry::RegisterPlain<ScreenLoading>("ScreenLoading");
    Platform::ComponentRegistry::RegisterPlain<MenuScreen>("MenuScreen");
    Platform::ComponentRegistry::RegisterPlain<FullScreenImage>("FullScreenImage");
    RegisterPopup<PausePopup>("PausePopup");
    RegisterPopup<HowPopup>("HowPopup");
    RegisterPopup<SettingPopup>("SettingPopup");
    RegisterPopup<OneOptionPopup>("OneOptionPopup");
    RegisterPopup<WinPopup>("WinPopup");
    RegisterPopup<StatsPopup>("StatsPopup");
    RegisterPopup<KeysPopup>("KeysPopup");
}
