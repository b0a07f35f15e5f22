/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Value
 * changes, whether from code, a range change or the pointer, go through Set, which clamps, stores,
 * redraws and then notifies. The pointer path first turns a screen point into a 0..1 position
 * along the track.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/TemplateScope.h"

namespace Platform {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

} // namespace

float Slider::Clamped(float input) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // std::clamp lets NaN through, and a NaN value would compare unequal to itself in Set and
    // count as changed each time.
    if (std::isnan(input)) input = lo;
    float v = std::clamp(input, lo, hi);
    // Clamped again because rounding can leave the range: with 0.5 to 3, an input of 0.5 rounds to
    // 0 and comes back as 0.5, so a fractional bound wins over wholeness.
    if (wholeNumbers) v = std::clamp(std::nearbyint(v), lo, hi);
    return v;
}

void Slider::Set(float input, bool notify) {
    const float next = Clamped(input);
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    // Invoked last, so a listener reading the slider sees the new value and anchors. A listener
    // that sets the same value again stops here, as nothing changed.
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float input) { Set(input, true); }
void Slider::SetValueWithoutNotify(float input) { Set(input, false); }

void Slider::SetMinValue(float v) {
    minValue = v;
    // Notifies when the new bound moves the value: 0.2 with a new minimum of 0.5 becomes 0.5 and
    // listeners hear of it.
    Set(value, true);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

void Slider::SetDirection(SliderDirection v) {
    direction = v;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * Clamp01(normalized)); }

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal = Horizontal(direction);
    const bool reversed = Reversed(direction);
    auto setAxis = [horizontal](Vector2& v, float x) { (horizontal ? v.x : v.y) = x; };
    if (GameObject* fill = fillRect.Get()) {
        RectTransform& r = fill->Rect();
        Vector2 lo{0, 0}, hi{1, 1};
        // At n = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed. The other
        // axis keeps 0 to 1.
        if (reversed)
            setAxis(lo, 1 - n);
        else
            setAxis(hi, n);
        r.anchorMin = lo;
        r.anchorMax = hi;
    }
    if (GameObject* handle = handleRect.Get()) {
        RectTransform& r = handle->Rect();
        Vector2 lo{0, 0}, hi{1, 1};
        setAxis(lo, reversed ? 1 - n : n);
        setAxis(hi, reversed ? 1 - n : n);
        r.anchorMin = lo;
        r.anchorMax = hi;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Re-clamps and redraws the stored value without calling listeners.
    Set(value, false);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    GameObject* track = &gameObject();
    if (GameObject* h = handleRect.Get(); h && h->Parent())
        track = h->Parent();
    else if (GameObject* f = fillRect.Get(); f && f->Parent())
        track = f->Parent();
    const Platform::Rect area = track->Rect().WorldRect();
    const bool horizontal = Horizontal(direction);
    const float extent = horizontal ? area.width : area.height;
    if (extent <= 0) return;
    // For a track starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once
    // reversed. Points beyond the ends clamp to 0 or 1, so a drag may leave the track.
    float n = horizontal ? (screenPoint.x - area.x) / extent : (screenPoint.y - area.y) / extent;
    n = Clamp01(n);
    if (Reversed(direction)) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) {
    Selectable::ResolveReferences(properties, scope);
    scope.Resolve(properties, "fillRect", fillRect);
    scope.Resolve(properties, "handleRect", handleRect);
}

void Slider::Start() { UpdateVisuals(); }

} // namespace Platform
