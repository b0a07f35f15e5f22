#include "sdk/core/RegisterSdkComponents.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "sdk/core/popups/ForceDialog.h"
#include "sdk/core/popups/SContainer.h"
#include "sdk/core/popups/SToggleButton.h"
#include "sdk/core/popups/ToastMessage.h"
#include "sdk/services/RegisterSuggestComponents.h"

namespace InHouseSDK {

void RegisterSdkComponents() {
    Platform::ComponentRegistry::RegisterPlain<SContainer>("SContainer");
    Platform::ComponentRegistry::RegisterPlain<ToastMessage>("ToastMessage", {"tmpMessage", "pContainer"});
    Platform::ComponentRegistry::RegisterPlain<ForceDialog>("ForceDialog", {"pContainer"});
    Platform::ComponentRegistry::RegisterPlain<SToggleButton>("SToggleButton", {"gEnable", "gDisable"});
    RegisterSuggestComponents();
}

} // namespace InHouseSDK
