#pragma once
// Children in a row or a column, in sibling order, `spacing` apart.
//
// Simple sizing: along an axis whose size the group controls and force-expands,
// children share the space equally (the cross axis: they fill it); otherwise they
// keep their own size. Along the main axis with force-expand but no size control,
// each child sits, aligned, in an equal share of the space. What remains of the
// space places the block by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace Platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    bool vertical;
};

} // namespace Platform
