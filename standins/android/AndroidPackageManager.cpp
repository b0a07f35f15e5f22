#include "standins/android/AndroidPackageManager.h"

#include "platform/desktop/DesktopEntries.h"

namespace Platform {

std::optional<AndroidIntent> AndroidPackageManager::GetLaunchIntentForPackage(const std::string& packageName) const {
    if (!DesktopEntries::Find(packageName)) return std::nullopt;
    AndroidIntent intent(AndroidIntent::ACTION_MAIN);
    intent.SetComponent(packageName);
    return intent;
}

} // namespace Platform
