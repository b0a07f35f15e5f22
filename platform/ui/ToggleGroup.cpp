/*
 * Remembers the toggles that registered and switches the others off when one goes on. Queries and
 * changes walk LiveToggles, a fresh list without references that come back null, so a listener may
 * register or unregister toggles during the walk.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Platform {

std::vector<Toggle*> ToggleGroup::LiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    ObjectRef<Toggle> ref(&toggle);
    if (std::find(toggles.begin(), toggles.end(), ref) == toggles.end()) toggles.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles, ObjectRef<Toggle>(&toggle)); }

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : LiveToggles())
        if (t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : LiveToggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : LiveToggles())
        if (t != &toggle && t->IsOn()) {
            // Written directly rather than through Set, so the group's rule is not run again for
            // the toggle going off.
            t->isOn = false;
            t->ShowGraphic();
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool saved = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle still on.
    allowSwitchOff = true;
    for (Toggle* t : LiveToggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = saved;
}

} // namespace Platform
