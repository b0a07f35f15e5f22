#pragma once
// Keeps at most one of its toggles on (see Toggle).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
public:
    // When false, the toggle that is on cannot be switched off by tapping it.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    std::string TypeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` went on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);
    std::vector<Toggle*> LiveToggles() const;

    std::vector<ObjectRef<Toggle>> toggles;
};

} // namespace Platform
