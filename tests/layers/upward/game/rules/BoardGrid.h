#pragma once
#include "game/rules/CellState.h"
#include "platform/core/EscapeControl.h"
// Upward: the search stands on nothing of the runtime.
#include "game/rules/Board.h"
