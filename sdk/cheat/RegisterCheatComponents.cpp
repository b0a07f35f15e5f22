#include "sdk/cheat/RegisterCheatComponents.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "sdk/cheat/CheatActiveButton.h"
#include "sdk/cheat/CheatInputParaItem.h"
#include "sdk/cheat/CheatToolButton.h"
#include "sdk/cheat/PopupCheatTool.h"

namespace {

template <class T>
void RegisterPlain(const char* name) {
    Platform::ComponentRegistry::Register(name, [](Platform::GameObject& object, const nlohmann::json&) {
        return static_cast<Platform::Component*>(object.AddComponent<T>());
    });
}

} // namespace

void RegisterCheatComponents() {
    RegisterPlain<InHouseSDK::CheatActiveButton>("CheatActiveButton");
    RegisterPlain<InHouseSDK::CheatToolButton>("CheatToolButton");
    RegisterPlain<InHouseSDK::PopupCheatTool>("PopupCheatTool");
    RegisterPlain<InHouseSDK::CheatInputParaItem>("CheatInputParaItem");
}
