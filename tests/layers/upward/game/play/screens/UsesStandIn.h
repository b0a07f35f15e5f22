#pragma once
#include "sdk/core/Fine.h"
// Upward: the game reaches the vendors' services through the SDK only.
#include "standins/services/ServiceWorker.h"
