#include "platform/ui/WidgetComponents.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TemplateProperties.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform {
namespace {

using json = nlohmann::json;
using P = TemplateProperties;
using Keys = std::initializer_list<std::string_view>;

// These lists only tell WarnUnknown what to accept; they load nothing. A new property must go both
// here and in the code that reads it, or it is applied and still reported as unknown. An
// initializer_list does not own its elements, but at namespace scope they last as long as the
// list.
const Keys kSelectableKeys{"enabled",       "interactable",  "transition", "colors",
                           "targetGraphic", "keyNavigation", "keyDefault"};
const Keys kLayoutKeys{"enabled", "padding", "childAlignment"};
// Kept apart from kLayoutKeys because the grid takes those but none of the child control keys
// here.
const Keys kRowKeys{"spacing", "childControlWidth", "childControlHeight", "childForceExpandWidth",
                    "childForceExpandHeight"};

void ApplyEnabled(Component& c, const json& p) {
    bool enabled = true;
    if (P::Read(p, "enabled", enabled)) c.SetEnabled(enabled);
}

void ApplySelectable(Selectable& s, const json& p) {
    ApplyEnabled(s, p);
    bool interactable = true;
    if (P::Read(p, "interactable", interactable)) s.SetInteractable(interactable);
    P::Read(p, "keyNavigation", s.keyNavigation);
    P::Read(p, "keyDefault", s.keyDefault);
    P::ReadEnum(p, "transition", s.transition,
                {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    // Each colour is read on its own, so a template giving just "pressedColor" leaves the other
    // two as they were.
    if (const json* colors = P::Find(p, "colors")) {
        if (!colors->is_object()) throw TemplateError("\"colors\" must be an object");
        P::Read(*colors, "normalColor", s.colors.normalColor);
        P::Read(*colors, "pressedColor", s.colors.pressedColor);
        P::Read(*colors, "disabledColor", s.colors.disabledColor);
    }
}

// The caller passes the current padding as `fallback`, so an absent key changes nothing. A plain 8
// gives 8 on all four sides; [10, 20, 5, 0] gives left 10, right 20, top 5, bottom 0.
RectOffset ReadPadding(const json& p, RectOffset fallback) {
    const json* v = P::Find(p, "padding");
    if (!v) return fallback;
    if (v->is_number()) {
        const float all = P::Number(*v, "padding");
        return {all, all, all, all};
    }
    if (!v->is_array() || v->size() != 4)
        throw TemplateError("\"padding\" must be a number or [left, right, top, bottom]");
    // Kinds are checked before P::Number so that the error spells out both accepted forms.
    // P::Number then applies the range, so 20000 still throws.
    for (auto& n : *v)
        if (!n.is_number()) throw TemplateError("\"padding\" must be a number or [left, right, top, bottom]");
    return {P::Number((*v)[0], "padding"), P::Number((*v)[1], "padding"), P::Number((*v)[2], "padding"),
            P::Number((*v)[3], "padding")};
}

void ApplyLayoutGroup(LayoutGroup& g, const json& p) {
    ApplyEnabled(g, p);
    g.padding = ReadPadding(p, g.padding);
    P::ReadEnum(p, "childAlignment", g.childAlignment,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
}

void ApplyRowOrColumn(HorizontalOrVerticalLayoutGroup& g, const json& p) {
    // No direction is needed here: the class fixes it, as VerticalLayoutGroup does by passing true
    // to its base.
    ApplyLayoutGroup(g, p);
    P::Read(p, "spacing", g.spacing);
    P::Read(p, "childControlWidth", g.childControlWidth);
    P::Read(p, "childControlHeight", g.childControlHeight);
    P::Read(p, "childForceExpandWidth", g.childForceExpandWidth);
    P::Read(p, "childForceExpandHeight", g.childForceExpandHeight);
}

Component* LoadButton(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("Button", p, {kSelectableKeys});
    auto* b = o.AddComponent<Button>();
    ApplySelectable(*b, p);
    return b;
}

Component* LoadSlider(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys(
        "Slider", p,
        {kSelectableKeys, {"direction", "minValue", "maxValue", "wholeNumbers", "value", "fillRect", "handleRect"}});
    auto* s = o.AddComponent<Slider>();
    ApplySelectable(*s, p);
    SliderDirection direction = s->Direction();
    if (P::ReadEnum(p, "direction", direction,
                    {{"LeftToRight", SliderDirection::LeftToRight},
                     {"RightToLeft", SliderDirection::RightToLeft},
                     {"BottomToTop", SliderDirection::BottomToTop},
                     {"TopToBottom", SliderDirection::TopToBottom}}))
        s->SetDirection(direction);
    float v = 0;
    // The range first, so the value is clamped to the template's range.
    if (P::Read(p, "minValue", v)) s->SetMinValue(v);
    if (P::Read(p, "maxValue", v)) s->SetMaxValue(v);
    bool whole = false;
    if (P::Read(p, "wholeNumbers", whole)) s->SetWholeNumbers(whole);
    if (P::Read(p, "value", v)) s->SetValueWithoutNotify(v);
    return s;
}

Component* LoadToggle(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("Toggle", p, {kSelectableKeys, {"isOn", "graphic", "group"}});
    auto* t = o.AddComponent<Toggle>();
    ApplySelectable(*t, p);
    bool on = false;
    if (P::Read(p, "isOn", on)) t->SetIsOnWithoutNotify(on);
    return t;
}

Component* LoadToggleGroup(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("ToggleGroup", p, {{"enabled", "allowSwitchOff"}});
    auto* g = o.AddComponent<ToggleGroup>();
    ApplyEnabled(*g, p);
    P::Read(p, "allowSwitchOff", g->allowSwitchOff);
    return g;
}

Component* LoadDropdown(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("Dropdown", p,
                                       {kSelectableKeys,
                                        {"options", "value", "captionText", "itemHeight", "itemFontSize", "listColor",
                                         "itemColor", "selectedItemColor", "itemTextColor"}});
    auto* d = o.AddComponent<Dropdown>();
    ApplySelectable(*d, p);
    P::Read(p, "options", d->options);
    P::Read(p, "itemHeight", d->itemHeight);
    P::Read(p, "itemFontSize", d->itemFontSize);
    P::Read(p, "listColor", d->listColor);
    P::Read(p, "itemColor", d->itemColor);
    P::Read(p, "selectedItemColor", d->selectedItemColor);
    P::Read(p, "itemTextColor", d->itemTextColor);
    int value = 0;
    if (P::Read(p, "value", value)) d->SetValueWithoutNotify(value);
    return d;
}

Component* LoadInputField(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("InputField", p,
                                       {kSelectableKeys,
                                        {"text", "contentType", "characterLimit", "textComponent", "placeholder",
                                         "caretColor", "caretWidth", "caretBlinkRate"}});
    auto* f = o.AddComponent<InputField>();
    ApplySelectable(*f, p);
    P::ReadEnum(p, "contentType", f->contentType,
                {{"Standard", InputField::ContentType::Standard},
                 {"Alphanumeric", InputField::ContentType::Alphanumeric},
                 {"IntegerNumber", InputField::ContentType::IntegerNumber},
                 {"DecimalNumber", InputField::ContentType::DecimalNumber}});
    P::Read(p, "characterLimit", f->characterLimit);
    P::Read(p, "caretColor", f->caretColor);
    P::Read(p, "caretWidth", f->caretWidth);
    P::Read(p, "caretBlinkRate", f->caretBlinkRate);
    std::string text;
    if (P::Read(p, "text", text)) f->SetTextWithoutNotify(text);
    return f;
}

Component* LoadGrid(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys(
        "GridLayoutGroup", p, {kLayoutKeys, {"cellSize", "spacing", "startCorner", "constraint", "constraintCount"}});
    auto* g = o.AddComponent<GridLayoutGroup>();
    ApplyLayoutGroup(*g, p);
    P::Read(p, "cellSize", g->cellSize);
    P::Read(p, "spacing", g->spacing);
    using Corner = GridLayoutGroup::Corner;
    P::ReadEnum(p, "startCorner", g->startCorner,
                {{"UpperLeft", Corner::UpperLeft},
                 {"UpperRight", Corner::UpperRight},
                 {"LowerLeft", Corner::LowerLeft},
                 {"LowerRight", Corner::LowerRight}});
    using Constraint = GridLayoutGroup::Constraint;
    P::ReadEnum(p, "constraint", g->constraint,
                {{"Flexible", Constraint::Flexible},
                 {"FixedColumnCount", Constraint::FixedColumnCount},
                 {"FixedRowCount", Constraint::FixedRowCount}});
    P::Read(p, "constraintCount", g->constraintCount);
    return g;
}

Component* LoadHorizontal(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("HorizontalLayoutGroup", p, {kLayoutKeys, kRowKeys});
    auto* g = o.AddComponent<HorizontalLayoutGroup>();
    ApplyRowOrColumn(*g, p);
    return g;
}

Component* LoadVertical(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("VerticalLayoutGroup", p, {kLayoutKeys, kRowKeys});
    auto* g = o.AddComponent<VerticalLayoutGroup>();
    ApplyRowOrColumn(*g, p);
    return g;
}

Component* LoadCanvasGroup(GameObject& o, const json& p) {
    ComponentRegistry::WarnUnknownKeys("CanvasGroup", p,
                                       {{"enabled", "alpha", "blocksRaycasts", "interactable", "ignoreParentGroups"}});
    auto* g = o.AddComponent<CanvasGroup>();
    ApplyEnabled(*g, p);
    P::Read(p, "alpha", g->alpha);
    P::Read(p, "blocksRaycasts", g->blocksRaycasts);
    P::Read(p, "interactable", g->interactable);
    P::Read(p, "ignoreParentGroups", g->ignoreParentGroups);
    return g;
}

} // namespace

void RegisterWidgetComponents() {
    // Makes repeated calls harmless: each call after the first returns before touching the
    // registry.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register("Button", LoadButton);
    ComponentRegistry::Register("Slider", LoadSlider);
    ComponentRegistry::Register("Toggle", LoadToggle);
    ComponentRegistry::Register("ToggleGroup", LoadToggleGroup);
    ComponentRegistry::Register("Dropdown", LoadDropdown);
    ComponentRegistry::Register("InputField", LoadInputField);
    ComponentRegistry::Register("GridLayoutGroup", LoadGrid);
    ComponentRegistry::Register("HorizontalLayoutGroup", LoadHorizontal);
    ComponentRegistry::Register("VerticalLayoutGroup", LoadVertical);
    // Registered only if the name is still free, so a CanvasGroup loader entered earlier stays in
    // use. The other names are registered without asking.
    if (!ComponentRegistry::Has("CanvasGroup")) ComponentRegistry::Register("CanvasGroup", LoadCanvasGroup);
}

} // namespace Platform
