#include "sdk/core/popups/Notice.h"

#include "sdk/core/SManager.h"

namespace InHouseSDK {

void ShowNotice(const std::string& text) {
    if (SManager* sdk = SManager::TryInstance()) sdk->ShowMessage(text);
}

} // namespace InHouseSDK
