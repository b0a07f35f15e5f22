#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace Platform {

void GridLayoutGroup::ApplyLayout() {
    const std::vector<GameObject*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;

    // Every count is clamped to 1..count before any sum, so no constraint set in a template
    // or in code can overflow; a cell step of no width fits every child on one line.
    int columns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount: columns = std::clamp(constraintCount, 1, count); break;
    case Constraint::FixedRowCount: {
        const int rows = std::clamp(constraintCount, 1, count);
        columns = (count + rows - 1) / rows;
        break;
    }
    case Constraint::Flexible: {
        const double width = static_cast<double>(Rect().Size().x) - padding.Horizontal();
        const double step = static_cast<double>(cellSize.x) + spacing.x;
        // A small tolerance so a width that fits exactly n cells is not rounded down to n - 1.
        const double fit = step > 0 ? std::floor((width + spacing.x + 0.001) / step) : count;
        columns = std::isfinite(fit) ? static_cast<int>(std::clamp(fit, 1.0, static_cast<double>(count))) : 1;
        break;
    }
    }
    const int usedColumns = columns;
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
