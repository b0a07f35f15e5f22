#pragma once
#include "Upward.h"
#include "platform/core/EscapeControl.h"
