#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutSystem.h"

namespace Platform {

LayoutGroup::~LayoutGroup() { LayoutSystem::Untrack(*this); }

void LayoutGroup::OnEnable() {
    LayoutSystem::Track(*this);
    ApplyLayout();
}

void LayoutGroup::OnDisable() { LayoutSystem::Untrack(*this); }

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    for (auto& child : gameObject().Children())
        if (child->ActiveSelf() && !child->IsDestroying()) out.push_back(child.get());
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = axis == 0 ? HorizontalIndex(childAlignment) : VerticalIndex(childAlignment);
    return static_cast<float>(index) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const Vector2 size = Rect().Size();
    const float available = axis == 0 ? size.x - padding.Horizontal() : size.y - padding.Vertical();
    const float lead = axis == 0 ? padding.left : padding.top;
    // With width 200 and padding 10 on both sides, a centred block of 100 starts at 10 + 80 * 0.5
    // = 50.
    return lead + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(GameObject& child, Vector2 upperLeft, Vector2 size) {
    RectTransform& r = child.Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    r.sizeDelta = size;
    // Anchored y grows upwards: a 100x40 child with pivot (0.5, 0.5) at (10, 20) gets (60, -40).
    r.anchoredPosition = {upperLeft.x + size.x * r.pivot.x, -upperLeft.y - size.y * (1 - r.pivot.y)};
}

} // namespace Platform
