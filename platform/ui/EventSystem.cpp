#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/InputQueue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/KeyNavigator.h"

namespace Platform {
namespace {

// The handler interfaces do not derive from Component, so a dynamic_cast across the object's bases
// finds them. Disabled components do not count.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest ancestor-or-self with an active handler of the kind, or nullptr.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    // An object whose handlers are all inactive is passed over, and the event goes on to its
    // ancestors.
    for (GameObject* o = start; o; o = o->Parent())
        if (!o->IsDestroying() && HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls `call` on every active handler of the kind on `target`. A handler that
// throws is reported and the others still run, as the frame loop treats hooks.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
    if (!target) return;
    // References are gathered first, because a handler may add or remove components and upset a
    // direct loop over them.
    std::vector<ObjectRef<Component>> handlers;
    for (auto& c : target->Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        // Checked just before each call, since an earlier handler may have removed or disabled
        // this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(c));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception: ") + e.what());
        }
    }
}

GameObject* ObjectOf(Graphic* graphic) { return graphic ? &graphic->gameObject() : nullptr; }

bool AcceptsTouch(const Graphic& graphic, Vector2 position) {
    // The group check comes last, as it walks up the ancestors and is needed only for graphics
    // under the point.
    return graphic.raycastTarget && graphic.IsActiveAndEnabled() && graphic.HitTest(position) &&
           CanvasGroup::EffectiveBlocksRaycasts(graphic.gameObject());
}

} // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

void EventSystem::Install() {
    // Zero stands for not installed, so a second call cannot add a second hook.
    if (hookId != 0) return;
    hookId = Engine::Instance().AddHook(FramePhase::Input, [this] { ProcessQueuedInput(); });
}

void EventSystem::Uninstall() {
    if (hookId == 0) return;
    Engine::Instance().RemoveHook(hookId);
    hookId = 0;
}

void EventSystem::Reset() {
    pointers.clear();
    shields.clear();
    selected = ObjectRef<GameObject>();
    hovered = ObjectRef<GameObject>();
    KeyNavigator::Current().Reset();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 position) const {
    std::vector<Graphic*> hits;
    // Graphics come in drawing order, so later hits lie on top.
    Canvas::ForEachGraphic([&](Graphic& graphic, float) {
        if (AcceptsTouch(graphic, position)) hits.push_back(&graphic);
    });
    return {hits.rbegin(), hits.rend()};
}

Graphic* EventSystem::Raycast(Vector2 position) const {
    Graphic* top = nullptr;
    Canvas::ForEachGraphic([&](Graphic& graphic, float) {
        // Each accepted graphic replaces the one before, so the last in drawing order remains.
        if (AcceptsTouch(graphic, position)) top = &graphic;
    });
    return top;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : it->second.pressTarget.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected.Get();
    if (old == object) return;
    // Set before the handlers run, so OnDeselect already sees the new selection and a choice it
    // makes itself is not overwritten.
    selected = ObjectRef<GameObject>(object);
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile; that choice stands.
    if (selected.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ShieldArea(Rect area, double seconds) {
    if (seconds <= 0 || area.width <= 0 || area.height <= 0) return;
    // Set at 12.0 for 0.3 seconds, a shield drops a press at 12.2 and lets one at 12.4 through.
    // Unscaled time keeps this independent of the game's time scale.
    shields.push_back({area, Time::UnscaledTimeSinceStart() + seconds});
}

bool EventSystem::IsShielded(Vector2 position) const {
    const double now = Time::UnscaledTimeSinceStart();
    return std::any_of(shields.begin(), shields.end(),
                       [&](const Shield& s) { return now < s.until && s.area.Contains(position); });
}

void EventSystem::InjectPointerHover(Vector2 position) {
    GameObject* target = FindHandler<IPointerHoverHandler>(ObjectOf(Raycast(position)));
    if (target != hovered.Get()) EndHover();
    hovered = target;
    Execute<IPointerHoverHandler>(target, [](IPointerHoverHandler& h) { h.OnPointerHover(); });
}

void EventSystem::EndHover() {
    GameObject* left = hovered.Get();
    hovered = ObjectRef<GameObject>();
    Execute<IPointerHoverHandler>(left, [](IPointerHoverHandler& h) { h.OnPointerHoverEnd(); });
}

void EventSystem::InjectPointerDown(Vector2 position, int pointerId) {
    KeyNavigator::Current().OnPointerPressed();
    EndHover();
    if (pointers.count(pointerId)) return; // a repeated press of a held pointer
    if (!Input::multiTouchEnabled && !pointers.empty()) return;
    const double now = Time::UnscaledTimeSinceStart();
    std::erase_if(shields, [now](const Shield& s) { return now >= s.until; });
    if (IsShielded(position)) return;

    GameObject* hit = ObjectOf(Raycast(position));
    Pointer pointer;
    pointer.data.pointerId = pointerId;
    pointer.data.position = position;
    pointer.data.pressPosition = position;
    pointer.data.pointerCurrentRaycast = hit;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    pointer.pressTarget = press;
    pointer.clickTarget = FindHandler<IPointerClickHandler>(hit);
    pointer.dragTarget = FindHandler<IDragHandler>(hit);
    pointer.data.pointerPress = press;
    // Handlers below may change the selection, the tree or this system's state; the
    // press is recorded before they run and looked up again afterwards.
    pointers[pointerId] = pointer;

    SetSelectedGameObject(FindHandler<ISelectHandler>(hit));
    const PointerEventData data = pointer.data;
    Execute<IPointerDownHandler>(pointer.pressTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::BeginDrag(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    GameObject* press = it->second.pressTarget.Get();
    if (press && press != it->second.dragTarget.Get()) {
        // Dragging something else (a list under a button) cancels the press.
        const PointerEventData data = it->second.data;
        // Cleared before OnPointerUp runs, so the real release later sends neither a second
        // OnPointerUp nor a click. The copied data still names the pressed object.
        it->second.pressTarget = ObjectRef<GameObject>();
        it->second.clickTarget = ObjectRef<GameObject>();
        it->second.data.pointerPress = ObjectRef<GameObject>();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The handler may have released this pointer or reset the system, which would leave the
        // old iterator invalid.
        it = pointers.find(pointerId);
        if (it == pointers.end()) return;
    }
    // Set before OnBeginDrag, so a move injected from that handler does not begin the drag again;
    // the release also needs it to send OnEndDrag.
    it->second.data.dragging = true;
    const PointerEventData data = it->second.data;
    Execute<IDragHandler>(it->second.dragTarget.Get(), [&](IDragHandler& h) { h.OnBeginDrag(data); });
}

void EventSystem::InjectPointerMove(Vector2 position, int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    Pointer& pointer = it->second;
    // Must precede the position update: from x 100 to 104 the delta is 4, and after the update it
    // would be 0.
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    pointer.data.pointerCurrentRaycast = ObjectOf(Raycast(position));

    GameObject* drag = pointer.dragTarget.Get();
    if (!drag) return;
    if (!pointer.data.dragging) {
        const Vector2 moved = position - pointer.data.pressPosition;
        const bool sameAsPress = drag == pointer.pressTarget.Get();
        // Distance is measured from the press, so slow movement adds up. With a threshold of 10, a
        // move of (6, 8) starts the drag and (5, 8) does not. When the pressed object is also the
        // drag target, the first move starts it.
        if (!sameAsPress && std::hypot(moved.x, moved.y) < dragThreshold) return;
        BeginDrag(pointerId);
        it = pointers.find(pointerId);
        if (it == pointers.end()) return;
    }
    // Read through the fresh iterator, since BeginDrag ran handlers that may have replaced the
    // record; the copy outlives a removal during OnDrag.
    const PointerEventData data = it->second.data;
    Execute<IDragHandler>(it->second.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::InjectPointerUp(Vector2 position, int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    // Handlers below may start new presses; work on a copy taken out of the map.
    Pointer pointer = it->second;
    // IsPointerDown therefore already answers false inside the release handlers.
    pointers.erase(it);

    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    GameObject* hit = ObjectOf(Raycast(position));
    pointer.data.pointerCurrentRaycast = hit;
    const PointerEventData data = pointer.data;

    Execute<IPointerUpHandler>(pointer.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = pointer.clickTarget.Get();
    // Handlers are compared, not graphics: a press on a button's label and a release on its icon
    // still click the button.
    if (click && click == FindHandler<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // The last of the three calls, after any OnPointerUp and click. BeginDrag cleared those
    // targets if the drag cancelled the press.
    if (pointer.data.dragging)
        Execute<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Tap(Vector2 position, int pointerId) {
    InjectPointerDown(position, pointerId);
    // If this pointer was already held, the press above is ignored and this release ends the held
    // one.
    InjectPointerUp(position, pointerId);
}

void EventSystem::InjectText(const std::string& utf8) {
    if (utf8.empty()) return;
    Execute<ITextInputHandler>(selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::InjectKey(const KeyEvent& event) {
    GameObject* field = selected.Get();
    if (!event.released && field && !field->IsDestroying() && HasHandler<ITextInputHandler>(*field)) {
        Execute<ITextInputHandler>(field, [&](ITextInputHandler& h) { h.OnKeyDown(event.key); });
        return;
    }
    KeyNavigator::Current().HandleKey(event);
}

GameObject* EventSystem::ClickTargetAt(Vector2 position) const {
    return FindHandler<IPointerClickHandler>(ObjectOf(Raycast(position)));
}

// Makes no hit test, so a covered or shielded target is clicked too; inactive handlers are still
// skipped.
void EventSystem::Click(GameObject* target) {
    if (!target) return;
    PointerEventData data;
    data.position = data.pressPosition = target->Rect().WorldRect().Center();
    data.pointerCurrentRaycast = target;
    data.pointerPress = target;
    // As a tap's press would: the selection moves to it (a text field then takes the typing).
    SetSelectedGameObject(HasHandler<ISelectHandler>(*target) ? target : nullptr);
    Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ProcessQueuedInput() {
    // Presses first, so a tap that focuses a text field in this frame receives the typing of the frame.
    for (const PointerEvent& e : InputQueue::TakePointerEvents()) {
        switch (e.type) {
        case PointerEvent::Down: InjectPointerDown(e.position); break;
        case PointerEvent::Move: InjectPointerMove(e.position); break;
        case PointerEvent::Up: InjectPointerUp(e.position); break;
        case PointerEvent::Hover: InjectPointerHover(e.position); break;
        }
    }
    for (const TextEvent& e : InputQueue::TakeTextEvents()) InjectText(e.text);
    for (const KeyEvent& e : InputQueue::TakeKeyEvents()) InjectKey(e);
    KeyNavigator::Current().Refresh();
}

} // namespace Platform
