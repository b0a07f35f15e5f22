#pragma once
// Children in a grid of equal cells, in sibling order (inactive ones skipped).
//
// With the horizontal start axis, cell i sits at column i % columns and row
// i / columns counted from the start corner (upper-left by default). The column
// count comes from the constraint: fixed, derived from a fixed row count, or as
// many as fit the width (Flexible). The block of used cells is placed in the
// rectangle by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;

    std::string TypeName() const override { return "GridLayoutGroup"; }
};

} // namespace Platform
