#pragma once
// A value in [minValue, maxValue] shown by a fill rectangle and a handle.
//
// The value is always clamped to the range (and rounded, half to even, with
// wholeNumbers); changing the range re-clamps it. The fill's anchors span the
// range from its start up to the value, the handle's anchors sit at the value.
// Pressing or dragging inside the slider's track (the handle's parent, else the
// fill's parent, else the slider itself) sets the value under the pointer.
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class GameObject;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    ObjectRef<GameObject> fillRect;
    ObjectRef<GameObject> handleRect;
    // Called with the new value whenever it changes through SetValue or the pointer.
    UIEvent<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    SliderDirection Direction() const { return direction; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetDirection(SliderDirection value);

    float Value() const { return value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value's place in the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    // Re-applies the value to the fill and handle (after code moved them).
    void UpdateVisuals();

    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override;

    std::string TypeName() const override { return "Slider"; }

protected:
    void OnEnable() override;
    // References set by code after AddComponent are in place by the first frame.
    void Start() override;

private:
    float Clamped(float input) const;
    void Set(float input, bool notify);
    void SetFromPointer(Vector2 screenPoint);

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
};

} // namespace Platform
