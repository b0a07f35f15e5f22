#include "game/board/Board.h"
#include "sdk/core/Fine.h"
