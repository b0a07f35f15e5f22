#pragma once
#include "framework/Payload.h"
#include "game/rules/CellState.h"
// Upward: the rules reaching for the screens.
#include "game/screens/GameState.h"
