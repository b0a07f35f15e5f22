#include "sdk/cheat/RegisterCheatComponents.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "sdk/cheat/CheatActiveButton.h"
#include "sdk/cheat/CheatInputParaItem.h"
#include "sdk/cheat/CheatToolButton.h"
#include "sdk/cheat/PopupCheatTool.h"

void RegisterCheatComponents() {
    Platform::ComponentRegistry::RegisterPlain<InHouseSDK::CheatActiveButton>("CheatActiveButton");
    Platform::ComponentRegistry::RegisterPlain<InHouseSDK::CheatToolButton>("CheatToolButton", {"pCheatPopup"});
    Platform::ComponentRegistry::RegisterPlain<InHouseSDK::PopupCheatTool>("PopupCheatTool");
    Platform::ComponentRegistry::RegisterPlain<InHouseSDK::CheatInputParaItem>("CheatInputParaItem");
}
