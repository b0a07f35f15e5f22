#pragma once
// Base of the components that place their children (grid, row, column).
//
// A layout group places its active children in sibling order inside its own
// rectangle less the padding. Placed children get upper-left anchors (0,1)-(0,1)
// and a sizeDelta equal to their size, so their rectangles no longer follow the
// parent's size on their own. Layouts are applied every frame by LayoutSystem
// before drawing, when the group is enabled, and on demand (ForceRebuild).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"

namespace Platform {

class GameObject;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    // Where the block of children sits when it is smaller than the space for it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (their own layouts are not touched).
    virtual void ApplyLayout() = 0;

    ~LayoutGroup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The children taking part: active ones that are not being destroyed, in sibling order.
    std::vector<GameObject*> LayoutChildren() const;
    // 0, 0.5 or 1: left/center/right on axis 0, upper/middle/lower on axis 1.
    float AlignmentOnAxis(int axis) const;
    // The offset of a block of `required` units (padding excluded) along `axis`, from the
    // left (axis 0) or top (axis 1) edge of the rectangle.
    float StartOffset(int axis, float required) const;
    // Puts the child's upper-left corner at (x, y) measured right and down from this
    // rectangle's upper-left corner, with the given size.
    static void PlaceChild(GameObject& child, Vector2 upperLeft, Vector2 size);
};

} // namespace Platform
