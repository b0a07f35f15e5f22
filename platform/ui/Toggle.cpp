/*
 * Keeps a switch's state, its checkmark and its group in step. SetIsOn, its silent variant and
 * taps all go through Set, which settles the group's rule before this toggle's listeners hear the
 * result. OnEnable and SetGroup put the toggle in the group's list; OnDisable and OnDestroy take
 * it out.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // Stored before the group is asked, so on a switch-off AnyTogglesOn speaks for the other
    // toggles. If A alone is on and allowSwitchOff is false, none is found, isOn returns to true
    // and no listener is called.
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Turning off the group's only toggle that is on is refused unless the group allows it.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            const bool refused = !value; // a refused switch-off leaves the toggle as it was
            isOn = true;
            g->NotifyToggleOn(*this, notify);
            if (refused) {
                ShowGraphic();
                return;
            }
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // The old group must be left before the field changes, as `group` is the only link to it.
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
    group = newGroup;
    if (newGroup && IsActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn && IsActiveAndEnabled()) newGroup->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(*this);
        // Of several toggles in a group that start on, the last one enabled stays on.
        if (isOn) g->NotifyToggleOn(*this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
}

void Toggle::ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) {
    Selectable::ResolveReferences(properties, scope);
    scope.Resolve(properties, "graphic", graphic);
    scope.Resolve(properties, "group", group);
}

void Toggle::Start() { ShowGraphic(); }

} // namespace Platform
