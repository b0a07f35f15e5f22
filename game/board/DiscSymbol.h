#pragma once
// The symbol each side's discs carry when the colour-blind switch is on, so that the two sides
// differ in shape as well as in colour: a cross for User1, a ring for User2. The pictures are
// white (tinted where they are drawn) and made by scripts/assets/make_sprites.py.
#include "game/search/CellState.h"

struct DiscSymbol {
    static constexpr const char* SPRITE_USER1 = "Sprites/Board/symbol_cross";
    static constexpr const char* SPRITE_USER2 = "Sprites/Board/symbol_ring";

    // The cross for User1, the ring for any other side (the second side, as with the colours).
    static const char* SpriteOf(CellState state) { return state == CellState::User1 ? SPRITE_USER1 : SPRITE_USER2; }
};
