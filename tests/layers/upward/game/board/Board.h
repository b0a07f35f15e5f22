#pragma once
#include "framework/Payload.h"
#include "game/search/CellState.h"
// Upward: the board reaching for the game's root.
#include "game/play/root/GameManager.h"
