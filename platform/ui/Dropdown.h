#pragma once
// A drop-down list: shows the chosen option in its caption; a tap opens a list of
// the options over everything else, a tap on an option picks it and closes the list,
// a tap anywhere else closes it without a change.
//
// The list is built when it opens, as the last children of the dropdown's root
// object (the canvas): a full-screen "Blocker" that catches taps beside the list,
// then the "Dropdown List" with one "Item i: <option>" button per option, under the
// dropdown (above it when there is no room below). It is destroyed when it closes.
// value is an index into options, kept in range (0 with no options).
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    ObjectRef<Text> captionText;
    std::vector<std::string> options;
    UIEvent<int> onValueChanged;

    // The look of the open list, in UI units.
    float itemHeight = 40;
    float itemFontSize = 0; // 0: the caption's font size (24 without a caption)
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.82f, 0.9f, 1, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};

    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    // The open list, or nullptr.
    GameObject* ListObject() const { return list.Get(); }

    void OnPointerClick(const PointerEventData& event) override;
    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override;

    std::string TypeName() const override { return "Dropdown"; }

protected:
    void OnEnable() override;
    // References set by code after AddComponent are in place by the first frame.
    void Start() override;
    void OnDisable() override;

private:
    int Clamped(int index) const;
    void Set(int index, bool notify);

    int value = 0;
    ObjectRef<GameObject> list;
    ObjectRef<GameObject> blocker;
};

} // namespace Platform
