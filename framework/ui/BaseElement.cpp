/*
 * Shows and hides an element through its CanvasGroup while the object stays active. Init must run
 * first, since it finds or adds the group that Show and Hide switch. On closing, the rectangles
 * gathered by Cover become the area shielded from presses.
 */
#include "framework/ui/BaseElement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace {

// The union of the world rectangles of `object` and of its active descendants that draw.
void Cover(const Platform::GameObject& object, Platform::Rect& area, bool& any) {
    if (!object.ActiveInHierarchy()) return;
    const Platform::Rect r = object.Rect().WorldRect();
    const bool draws = !object.GetComponents<Platform::Graphic>().empty();
    // An object that draws nothing counts only while the area is empty, so a graphic-less root
    // still seeds it with its own rectangle.
    if (r.width > 0 && r.height > 0 && (draws || !any)) {
        if (!any) {
            area = r;
            any = true;
        } else {
            const float x = std::min(area.x, r.x), y = std::min(area.y, r.y);
            // Spans 0 to 10 and 5 to 20 merge into x 0, width 20.
            area = {x, y, std::max(area.xMax(), r.xMax()) - x, std::max(area.yMax(), r.yMax()) - y};
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Cover(*object.Child(i), area, any);
}

} // namespace

void BaseElement::Init() {
    gameObject().SetActive(true);
    Rect().Stretch();
    canvasGroup = gameObject().GetComponent<Platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Platform::CanvasGroup>();
    Hide();
}

void BaseElement::Show(const Payload&) {
    gameObject().SetActive(true);
    isHide = false;
    isShown = true;
    SetActiveGroupCanvas(true);
}

void BaseElement::Hide() {
    // Must precede the switch-off below: ShieldCoveredArea returns early once alpha is 0. The
    // isShown test keeps Init's own Hide, and a repeated Hide, from shielding anything.
    if (isShown) ShieldCoveredArea();
    isShown = false;
    isHide = true;
    SetActiveGroupCanvas(false);
}

void BaseElement::ShieldCoveredArea() {
    if (!canvasGroup || !canvasGroup->blocksRaycasts || canvasGroup->alpha <= 0) return;
    Platform::Rect area;
    bool any = false;
    Cover(gameObject(), area, any);
    if (any) Platform::EventSystem::Current().ShieldArea(area, Platform::EventSystem::DOUBLE_TAP_SECONDS);
}

void BaseElement::SetActiveGroupCanvas(bool isAct) {
    if (!canvasGroup) return;
    canvasGroup->blocksRaycasts = isAct;
    canvasGroup->alpha = isAct ? 1.0f : 0.0f;
}
