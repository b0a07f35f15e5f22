#pragma once
// Registers the template loaders of the widgets and layout groups with the
// ComponentRegistry: Button, Slider, Toggle, ToggleGroup, Dropdown, InputField,
// GridLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, and CanvasGroup when
// nobody registered it before. Safe to call more than once; Template::Instantiate
// calls it. The properties each takes are listed in docs/TEMPLATES.md.
namespace Platform {

void RegisterWidgetComponents();

} // namespace Platform
