#pragma once
#include "platform/escape/EscapeControl.h"
// Upward: the engine knows nothing of the vendors' stand-ins.
#include "standins/ads/MobileAds.h"
