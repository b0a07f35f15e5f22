#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TemplateScope.h"

namespace Platform {

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    RefreshState();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    RefreshState();
}

void Selectable::ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) {
    scope.Resolve(properties, "targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    pressed = false;
    RefreshState();
}

void Selectable::Update() {
    // The shown state is only the tint: without one there is nothing to follow (and the
    // groups above need no walk every frame).
    if (transition != SelectableTransition::ColorTint) return;
    if (!hasShownState || CurrentState() != shownState) RefreshState();
}

// Disabled wins over Pressed, so a control held down while its group is switched off shows as
// disabled although pressed stays set.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed ? State::Pressed : State::Normal;
}

void Selectable::RefreshState() {
    const State state = CurrentState();
    hasShownState = true;
    shownState = state;
    if (transition == SelectableTransition::ColorTint) ApplyTint(state);
}

void Selectable::ApplyTint(State state) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // A colour differing from lastWritten was set from outside and becomes the new base. Without
    // this test tints would compound: white pressed gives 0.784, and pressing again would start
    // from 0.784 and give about 0.615.
    if (!(tinted == ObjectRef<Graphic>(graphic)) || graphic->color != lastWritten) {
        tinted = graphic;
        baseColor = graphic->color;
    }
    const Color tint = state == State::Pressed    ? colors.pressedColor
                       : state == State::Disabled ? colors.disabledColor
                                                  : colors.normalColor;
    graphic->color = baseColor * tint;
    lastWritten = graphic->color;
}

} // namespace Platform
