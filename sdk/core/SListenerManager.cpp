/*
 * Passes the bus's set-up hook straight to the singleton base.
 */
#include "sdk/core/SListenerManager.h"

namespace InHouseSDK {

void SListenerManager::OnInited() { SSingleton::OnInited(); }

} // namespace InHouseSDK
