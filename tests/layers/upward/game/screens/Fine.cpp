#include "game/rules/Board.h"
#include "sdk/core/Fine.h"
#include "platform/net/HttpClient.h"
