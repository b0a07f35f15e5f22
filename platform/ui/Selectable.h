#pragma once
// Base of the controls a person presses: buttons, sliders, toggles, drop-down
// lists, text inputs.
//
// A control is interactable when its own flag is set and no enclosing
// CanvasGroup has interactable off. With the ColorTint transition the target
// graphic shows its own colour multiplied by the tint of the current state
// (normal, pressed, disabled). The graphic keeps its own colour as the base: a
// colour set on it from outside (a tween, game code) becomes the new base the
// next time the state changes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {

class Graphic;

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public ITemplateReferences {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // Tinted by the transition. Left unset, it becomes a Graphic on the same object at creation.
    ObjectRef<Graphic> targetGraphic;
    // Keyboard focus (KeyNavigator): whether the arrows may move the focus here, and whether
    // this is the control Enter presses before the focus was moved (a popup's default button).
    bool keyNavigation = true;
    bool keyDefault = false;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // The own flag and every enclosing group's.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed && IsInteractable(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    // "targetGraphic"; subclasses add their own references and call this.
    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override;

    std::string TypeName() const override { return "Selectable"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Catches changes of enclosing groups, which send no notice.
    void Update() override;
    // Applies the transition for the current state.
    void RefreshState();

private:
    enum class State { Normal, Pressed, Disabled };
    State CurrentState() const;
    void ApplyTint(State state);

    bool interactable = true;
    bool pressed = false;
    bool hasShownState = false;
    State shownState = State::Normal;
    ObjectRef<Graphic> tinted; // the graphic the base colour below belongs to
    Color baseColor;
    Color lastWritten;
};

} // namespace Platform
