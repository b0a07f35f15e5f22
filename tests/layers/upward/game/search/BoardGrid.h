#pragma once
#include "game/search/CellState.h"
#include "platform/escape/EscapeControl.h"
// Upward: the search stands on nothing of the runtime.
#include "game/board/Board.h"
