/*
 * Offers a launch intent only for an installed app; the intent carries just the id, which
 * AndroidActivity looks up again on starting.
 */
#include "platform/services/AndroidPackageManager.h"

#include "platform/services/DesktopEntries.h"

namespace Platform {

std::optional<AndroidIntent> AndroidPackageManager::GetLaunchIntentForPackage(const std::string& packageName) const {
    if (!DesktopEntries::Find(packageName)) return std::nullopt;
    AndroidIntent intent(AndroidIntent::ACTION_MAIN);
    intent.SetComponent(packageName);
    return intent;
}

} // namespace Platform
