/*
 * Hands start-up to the singleton base; Register makes groups later.
 */
#include "framework/ListenerManager.h"

void ListenerManager::OnInited() { SSingleton::OnInited(); }
