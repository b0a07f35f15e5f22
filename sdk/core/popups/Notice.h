#pragma once
// One short line for the player, shown as the SDK's toast (SManager::ShowMessage): for what the
// player should know but need not answer, such as "progress cannot be saved" or "the page could
// not be opened". Does nothing while the SDK is not up. Main thread only.
#include <string>

namespace InHouseSDK {

void ShowNotice(const std::string& text);

} // namespace InHouseSDK
