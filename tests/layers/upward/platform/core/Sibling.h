#pragma once
#include "Upward.h"
#include "platform/escape/EscapeControl.h"
