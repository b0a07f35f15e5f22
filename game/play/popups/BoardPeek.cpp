#include "game/play/popups/BoardPeek.h"

#include "framework/ui/BaseElement.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyNavigator.h"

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

void BoardPeek::OnEnable() { Platform::KeyNavigator::Current().AddHandler(*this); }

void BoardPeek::OnDisable() {
    Platform::KeyNavigator::Current().RemoveHandler(*this);
    SetPeeking(false);
}

bool BoardPeek::OnKeyHold(const Platform::KeyEvent& event) {
    if (event.key != Platform::KeyEvent::Character || event.character != PEEK_KEY || event.ctrl) return false;
    // A hidden popup leaves the key to whatever is shown; its release still ends a peek.
    if (!FindPopup() || (!isPeeking && popup && popup->IsHide())) return false;
    SetPeeking(!event.released);
    return true;
}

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
