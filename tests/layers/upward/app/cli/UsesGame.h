#pragma once
#include "game/search/Analyse.h"
// Upward: the command line stands on the search alone.
#include "game/play/root/GameManager.h"
