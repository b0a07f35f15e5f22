#pragma once
// Upward: the runtime reaching for the framework.
#include "framework/Payload.h"
