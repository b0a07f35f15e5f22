#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace Platform {

void GridLayoutGroup::ApplyLayout() {
    const std::vector<GameObject*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;

    int columns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
    case Constraint::FixedRowCount: {
        const int rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
        break;
    }
    case Constraint::Flexible: {
        const float width = Rect().Size().x - padding.Horizontal();
        const float step = cellSize.x + spacing.x;
        // A small tolerance so a width that fits exactly n cells is not rounded down to n - 1.
        columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : count;
        columns = std::max(1, columns);
        break;
    }
    }
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = (count + columns - 1) / columns;

    const Vector2 required{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                           usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = i % columns;
        int row = i / columns;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        PlaceChild(*children[static_cast<std::size_t>(i)],
                   {start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                    start.y + (cellSize.y + spacing.y) * static_cast<float>(row)},
                   cellSize);
    }
}

} // namespace Platform
