#pragma once
// The emoji set of the game configuration, in picker order.
#include <vector>

#include "game/play/data/EmojiItemSO.h"

class EmojiSO {
public:
    std::vector<EmojiItemSO> Emojis;
};
