#include "platform/ui/KeyNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Platform {
namespace {

Vector2 CentreOf(const Selectable& control) { return control.gameObject().Rect().WorldRect().Center(); }

// Above first, then from the left: the order a person reads a screen in.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
    const Vector2 ca = CentreOf(*a), cb = CentreOf(*b);
    // Centres at most 1 unit apart in height count as one row: y 100 and 100.5 are ordered by x,
    // while y 100 comes before y 90.
    if (std::fabs(ca.y - cb.y) > 1) return ca.y > cb.y;
    return ca.x < cb.x;
}

} // namespace

KeyNavigator& KeyNavigator::Current() {
    static KeyNavigator navigator;
    return navigator;
}

void KeyNavigator::AddHandler(Component& handler) {
    // Removing first keeps a handler in the list once and moves it to the end, where HandlerTakes
    // asks first.
    RemoveHandler(handler);
    handlers.emplace_back(&handler);
}

void KeyNavigator::RemoveHandler(Component& handler) {
    std::erase_if(handlers, [&](const ObjectRef<Component>& h) { return !h.Get() || h.Get() == &handler; });
}

bool KeyNavigator::AnyHandlerWants() {
    std::erase_if(handlers, [](const ObjectRef<Component>& h) { return !h.Get(); });
    for (const ObjectRef<Component>& h : handlers) {
        auto* handler = dynamic_cast<IKeyHandler*>(h.Get());
        if (handler && h.Get()->IsActiveAndEnabled() && handler->WantsKeys()) return true;
    }
    return false;
}

// Asks the latest registered handler first and stops at the first active one that wants keys, so
// earlier ones do not see the key.
bool KeyNavigator::HandlerTakes(const KeyEvent& event) {
    std::erase_if(handlers, [](const ObjectRef<Component>& h) { return !h.Get(); });
    // A copy: a handler may register or remove handlers while it runs.
    const std::vector<ObjectRef<Component>> list(handlers.rbegin(), handlers.rend());
    for (const ObjectRef<Component>& h : list) {
        Component* component = h.Get();
        auto* handler = dynamic_cast<IKeyHandler*>(component);
        if (!handler || !component->IsActiveAndEnabled() || !handler->WantsKeys()) continue;
        handler->OnKey(event);
        return true;
    }
    return false;
}

bool KeyNavigator::HoldHandlerTakes(const KeyEvent& event) {
    std::erase_if(handlers, [](const ObjectRef<Component>& h) { return !h.Get(); });
    const std::vector<ObjectRef<Component>> list(handlers.rbegin(), handlers.rend());
    for (const ObjectRef<Component>& h : list) {
        Component* component = h.Get();
        auto* handler = dynamic_cast<IKeyHoldHandler*>(component);
        if (handler && component && component->IsActiveAndEnabled() && handler->OnKeyHold(event)) return true;
    }
    return false;
}

void KeyNavigator::HandleKey(const KeyEvent& event) {
    if (HoldHandlerTakes(event) || event.released || event.key == KeyEvent::Escape) return;
    keyboardMode = true;
    if (HandlerTakes(event)) {
        HideRing();
        return;
    }
    switch (event.key) {
    case KeyEvent::Left: Move(Direction::Left); break;
    case KeyEvent::Right: Move(Direction::Right); break;
    case KeyEvent::Up: Move(Direction::Up); break;
    case KeyEvent::Down: Move(Direction::Down); break;
    case KeyEvent::Enter:
    case KeyEvent::Space: Press(); break;
    default: break;
    }
}

void KeyNavigator::OnPointerPressed() {
    keyboardMode = false;
    focused = ObjectRef<GameObject>();
    covered.clear();
    HideRing();
}

void KeyNavigator::Refresh() {
    // Only the ring is hidden while a handler wants keys; focus and covered stay, so navigation
    // resumes at the same place.
    if (!keyboardMode || AnyHandlerWants()) {
        HideRing();
        return;
    }
    if (!FocusedControl()) ReplaceLostFocus();
    PlaceRing();
}

void KeyNavigator::ReplaceLostFocus() {
    // Back to a control that something covered (the button that opened a popup), once it shows again.
    for (std::size_t i = covered.size(); i-- > 0;) {
        GameObject* object = covered[i].Get();
        if (!object) continue;
        for (Selectable* control : object->GetComponents<Selectable>()) {
            if (!IsReachable(control)) continue;
            focused = covered[i];
            // Entries covered later go too. With A, B, C in the list and B the last one reachable
            // again, B gets the focus and only A remains.
            covered.erase(covered.begin() + static_cast<std::ptrdiff_t>(i), covered.end());
            return;
        }
    }
    // The lost object is remembered if it still exists, so the focus can return to it; a full list
    // gives up its oldest entry.
    if (GameObject* lost = focused.Get(); lost && !lost->IsDestroying()) {
        if (covered.size() == MAX_COVERED) covered.erase(covered.begin());
        covered.push_back(focused);
    }
    Selectable* start = StartControl();
    focused = ObjectRef<GameObject>(start ? &start->gameObject() : nullptr);
}

bool KeyNavigator::IsFocusShown() const {
    GameObject* r = ring.Get();
    return r && r->ActiveInHierarchy() && FocusedControl();
}

void KeyNavigator::Reset() {
    HideRing();
    keyboardMode = false;
    focused = ObjectRef<GameObject>();
    covered.clear();
    handlers.clear();
}

bool KeyNavigator::IsReachable(const Selectable* control) {
    if (!control || !control->keyNavigation || !control->IsActiveAndEnabled() || !control->IsInteractable())
        return false;
    GameObject& object = control->gameObject();
    if (object.IsDestroying() || !dynamic_cast<const IPointerClickHandler*>(control)) return false;
    const Rect rect = object.Rect().WorldRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Asks what a click at the centre would hit, so a control covered there does not count as
    // reachable.
    return EventSystem::Current().ClickTargetAt(rect.Center()) == &object;
}

std::vector<Selectable*> KeyNavigator::Reachable() const {
    std::vector<Selectable*> out;
    SceneManager::Walk([&](GameObject& object) {
        for (Selectable* control : object.GetComponents<Selectable>())
            if (IsReachable(control)) {
                // Focus is kept per object, so one reachable control for each is enough.
                out.push_back(control);
                break;
            }
        return true;
    });
    return out;
}

Selectable* KeyNavigator::FocusedControl() const {
    GameObject* object = focused.Get();
    if (!object) return nullptr;
    for (Selectable* control : object->GetComponents<Selectable>())
        if (IsReachable(control)) return control;
    return nullptr;
}

Selectable* KeyNavigator::DefaultControl() const {
    Selectable* found = nullptr;
    for (Selectable* control : Reachable())
        if (control->keyDefault) found = control; // the last drawn lies on top
    return found;
}

Selectable* KeyNavigator::StartControl() const {
    if (Selectable* chosen = DefaultControl()) return chosen;
    std::vector<Selectable*> all = Reachable();
    if (all.empty()) return nullptr;
    return *std::min_element(all.begin(), all.end(), ReadsBefore);
}

Selectable* KeyNavigator::Neighbour(const Selectable& from, Direction direction) const {
    const Rect origin = from.gameObject().Rect().WorldRect();
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    Selectable* best = nullptr;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : Reachable()) {
        if (control == &from) continue;
        const Rect r = control->gameObject().Rect().WorldRect();
        const Vector2 d = r.Center() - origin.Center();
        float along = 0;
        switch (direction) {
        case Direction::Left: along = -d.x; break;
        case Direction::Right: along = d.x; break;
        case Direction::Up: along = d.y; break;
        case Direction::Down: along = -d.y; break;
        }
        const float across = std::fabs(horizontal ? d.y : d.x);
        // In that direction and within about 63 degrees of it.
        if (along <= 0.5f || across > 2 * along) continue;
        // A control that lies across from this one (their sides overlap, as in a row or a
        // column) comes before one off to the side; among those the nearest wins.
        const bool inBeam =
            horizontal ? r.y < origin.yMax() && origin.y < r.yMax() : r.x < origin.xMax() && origin.x < r.xMax();
        // In the beam, one unit of distance outweighs up to 4096 units of sideways offset. Outside
        // it, along 100 and across 50 score 130000 + 2500 = 132500, while along 50 and across 100
        // score 32500 + 10000 = 42500, so the second wins.
        const float score = inBeam ? along * 4096 + across : 13 * along * along + across * across;
        // The beam is compared before the score because the two formulas have different scales.
        // ReadsBefore settles equal scores by position.
        const bool better =
            best == nullptr || (inBeam && !bestInBeam) ||
            (inBeam == bestInBeam && (score < bestScore || (score == bestScore && ReadsBefore(control, best))));
        if (!better) continue;
        best = control;
        bestInBeam = inBeam;
        bestScore = score;
    }
    return best;
}

void KeyNavigator::Move(Direction direction) {
    Selectable* current = FocusedControl();
    if (!current) {
        ReplaceLostFocus();
    } else if (!IsFocusShown()) {
        // The first key only shows where the focus is.
    } else if (Selectable* next = Neighbour(*current, direction)) {
        // Without a neighbour in that direction the focus stays where it is.
        focused = ObjectRef<GameObject>(&next->gameObject());
    }
    PlaceRing();
}

void KeyNavigator::Press() {
    // A focus without a visible ring is not pressed; the key then goes to the default control, if
    // one is reachable.
    Selectable* target = IsFocusShown() ? FocusedControl() : DefaultControl();
    if (!target) {
        Move(Direction::Down); // only places the focus
        return;
    }
    // Set before the click: if the click covers this control, ReplaceLostFocus can remember it and
    // return later.
    focused = ObjectRef<GameObject>(&target->gameObject());
    EventSystem::Current().Click(&target->gameObject());
    // The press may have opened or closed something: the next Refresh places the ring.
}

void KeyNavigator::PlaceRing() {
    Selectable* control = FocusedControl();
    if (!control) {
        HideRing();
        return;
    }
    GameObject& target = control->gameObject();
    GameObject* r = ring.Get();
    // Refresh comes through here repeatedly, so a ring already in place skips the sprite loading
    // and reordering below.
    if (r && r->Parent() == &target && r->ActiveSelf()) return; // in place already
    if (!r) {
        r = GameObject::Create(KEY_FOCUS_NAME, &target);
        // The ring lies over its control and must not take the touch that IsReachable tests for.
        r->AddComponent<Image>()->raycastTarget = false;
        ring = ObjectRef<GameObject>(r);
    } else if (r->Parent() != &target) {
        r->SetParent(&target, false);
    }
    const Rect own = target.Rect().LocalRect();
    // Sides within about a tenth of each other count as round: 100 x 105 gives 0.95 and the round
    // ring, 120 x 100 gives 1.2 and the sliced one.
    const bool round = own.height > 0 && std::fabs(own.width / own.height - 1) < 0.1f;
    auto* image = r->GetComponent<Image>();
    image->SetSprite(round ? ROUND_RING_SPRITE : RING_SPRITE);
    image->type = round ? Image::Type::Simple : Image::Type::Sliced;
    RectTransform& rect = r->Rect();
    rect.Stretch();
    rect.localScale = {1, 1, 1};
    // Negative minimum and positive maximum offsets push the ring out by RING_MARGIN on every side
    // of the control.
    rect.SetOffsetMin({-RING_MARGIN, -RING_MARGIN});
    rect.SetOffsetMax({RING_MARGIN, RING_MARGIN});
    // As last sibling the ring draws over the control's other children.
    r->SetAsLastSibling();
    r->SetActive(true);
}

void KeyNavigator::HideRing() {
    // The ring is switched off but kept, so PlaceRing can move it to the next control.
    if (GameObject* r = ring.Get()) r->SetActive(false);
}

} // namespace Platform
