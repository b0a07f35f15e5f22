/*
 * Lays out a row or a column with the same code by indexing axis 0 or 1. ApplyLayout settles all
 * sizes and their main-axis sum first, because the block's start depends on the total, and then
 * places the children from a running position.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Platform {
namespace {

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    const std::vector<GameObject*> children = LayoutChildren();
    if (children.empty()) return;
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    const Vector2 size = Rect().Size();
    const Vector2 available{size.x - padding.Horizontal(), size.y - padding.Vertical()};
    const float n = static_cast<float>(children.size());
    const float gaps = spacing * (n - 1);

    std::vector<Vector2> sizes;
    float used = 0;
    for (GameObject* child : children) {
        Vector2 s = child->Rect().Size();
        // With 3 children, 320 available and spacing 10, the gaps take 20 and each child gets (320
        // - 20) / 3 = 100. The floor of 0 keeps wide gaps from giving negative sizes.
        if (control[main] && expand[main]) Along(s, main) = std::max(0.0f, (Along(available, main) - gaps) / n);
        if (control[cross] && expand[cross]) Along(s, cross) = Along(available, cross);
        sizes.push_back(s);
        used += Along(s, main);
    }
    // With force-expand alone, children keep their size and spread over equal slots.
    const float extra = expand[main] && !control[main] ? std::max(0.0f, (Along(available, main) - gaps - used) / n) : 0;
    const float block = used + gaps + extra * n;

    float position = StartOffset(main, block);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 s = sizes[i];
        Vector2 upperLeft;
        // The child shifts within its slot: extra 40 at alignment 0.5 moves it by 20.
        Along(upperLeft, main) = position + extra * AlignmentOnAxis(main);
        Along(upperLeft, cross) = StartOffset(cross, Along(s, cross));
        PlaceChild(*children[i], upperLeft, s);
        position += Along(s, main) + extra + spacing;
    }
}

} // namespace Platform
