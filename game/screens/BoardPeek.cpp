#include "game/screens/BoardPeek.h"

#include "framework/ui/BaseElement.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

bool BoardPeek::FindPopup() {
    if (group) return true;
    for (Platform::GameObject* object = gameObject().Parent(); object; object = object->Parent()) {
        if (auto* found = object->GetComponent<Platform::CanvasGroup>()) {
            group = found;
            backdrop = object->GetComponent<Platform::Image>();
            popup = object->GetComponent<BaseElement>();
            return true;
        }
    }
    return false;
}

void BoardPeek::OnPointerDown(const Platform::PointerEventData&) { SetPeeking(true); }

void BoardPeek::OnPointerUp(const Platform::PointerEventData&) { SetPeeking(false); }

void BoardPeek::OnDisable() { SetPeeking(false); }

void BoardPeek::SetPeeking(bool peeking) {
    if (peeking == isPeeking || !FindPopup()) return;
    isPeeking = peeking;
    if (peeking) {
        groupAlpha = group->alpha;
        group->alpha = 0;
        if (backdrop) {
            backdropAlpha = backdrop->color.a;
            backdrop->color.a = 0;
        }
    } else {
        // A popup hidden meanwhile (its group's alpha 0 is its hiding) stays hidden.
        if (!popup || !popup->IsHide()) group->alpha = groupAlpha;
        if (backdrop) backdrop->color.a = backdropAlpha;
    }
}
