#include "game/play/screens/ColumnMarker.h"

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Circle.h"
#include "game/board/DiscSymbol.h"
#include "game/play/data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void ColumnMarker::Place(const Board& board, std::int32_t col) const {
    Cell* cell = object ? board.myCells[0][col] : nullptr;
    if (!cell) return;
    Platform::Vector3 position = object->Rect().Position();
    position.x = cell->gameObject().Rect().Position().x;
    object->Rect().SetPosition(position);
}

void ColumnMarker::Paint(const Board& board, CellState side) const {
    if (disc) disc->color = DiscColour(board, side);
    if (!symbol) return;
    const DataManager* store = DataManager::TryInstance();
    const bool shown = store && store->IsColorBlind();
    if (shown) symbol->SetSprite(DiscSymbol::SpriteOf(side)); // pictures are cached by path
    symbol->SetEnabled(shown);
}

void ColumnMarker::SetShown(bool shown) const {
    if (object) object->SetActive(shown);
}

Platform::Color ColumnMarker::DiscColour(const Board& board, CellState side) {
    const Circle* colours = board.circle ? board.circle->GetComponent<Circle>() : nullptr;
    if (!colours) return Platform::Color::White();
    return side == CellState::User1 ? colours->clUser1 : colours->clUser2;
}
