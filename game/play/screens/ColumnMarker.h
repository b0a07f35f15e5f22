#pragma once
// A marker above one of the board's columns in the colours of a side: the keyboard's column
// highlight and disc, the hint's glow. Made from up to three children of the match screen, any
// of which may be absent: `object`, the one placed over the column; `disc`, the image painted
// in the side's disc colour; `symbol`, the image showing the side's symbol while the
// colour-blind switch is on (as on the board's discs). The marker only observes them.
#include <cstdint>

#include "game/search/CellState.h"
#include "platform/core/Math.h"

namespace Platform {
class GameObject;
class Image;
} // namespace Platform

class Board;

class ColumnMarker {
public:
    ColumnMarker() = default;
    ColumnMarker(Platform::GameObject* object, Platform::Image* disc, Platform::Image* symbol)
        : object(object), disc(disc), symbol(symbol) {}

    // Moves the marker sideways over column `col` of `board`, keeping its height.
    void Place(const Board& board, std::int32_t col) const;
    // Paints the disc in `side`'s colour and shows or hides the side's symbol.
    void Paint(const Board& board, CellState side) const;
    void SetShown(bool shown) const;

    // The colour of the side's discs on `board` (the falling disc's, so the board's palette
    // holds); white when the board has no falling disc.
    static Platform::Color DiscColour(const Board& board, CellState side);

private:
    Platform::GameObject* object = nullptr;
    Platform::Image* disc = nullptr;
    Platform::Image* symbol = nullptr;
};
