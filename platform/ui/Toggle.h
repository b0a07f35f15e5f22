#pragma once
// An on/off switch: a tap flips it; its checkmark graphic is enabled while it is on.
//
// In a ToggleGroup at most one toggle is on; turning one on turns the others off,
// and unless the group allows switching off, the one that is on stays on.
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // The checkmark; shown (enabled) while the toggle is on.
    ObjectRef<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEventData& event) override;

    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override;

    std::string TypeName() const override { return "Toggle"; }

protected:
    void OnEnable() override;
    // References set by code after AddComponent are in place by the first frame.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    ObjectRef<ToggleGroup> group;
};

} // namespace Platform
