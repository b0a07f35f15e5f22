#include "sdk/services/RegisterSuggestComponents.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/video/VideoPlayer.h"
#include "sdk/services/SuggestPopup.h"

namespace InHouseSDK {

// "SuggestPopup" takes references only (see SuggestPopup.h), resolved by the popup itself.
void RegisterSuggestComponents() {
    Platform::RegisterVideoComponents();
    Platform::ComponentRegistry::RegisterPlain<SuggestPopup>(
        "SuggestPopup", {"pContainer", "imgGame", "tmpTitle", "tmpPlay", "tmpNameGame", "videoGame"});
}

} // namespace InHouseSDK
