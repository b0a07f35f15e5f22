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

namespace {

// Components whose only properties are references, resolved by the component itself.
template <class T>
void RegisterPlain(const char* name) {
    Platform::ComponentRegistry::Register(name, [](Platform::GameObject& object, const nlohmann::json&) {
        return static_cast<Platform::Component*>(object.AddComponent<T>());
    });
}

} // namespace

void RegisterSdkComponents() {
    RegisterPlain<SContainer>("SContainer");
    RegisterPlain<ToastMessage>("ToastMessage");
    RegisterPlain<ForceDialog>("ForceDialog");
    RegisterPlain<SToggleButton>("SToggleButton");
    RegisterSuggestComponents();
}

} // namespace InHouseSDK
