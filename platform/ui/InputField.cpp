/*
 * Keeps an editable text together with its focus and caret. Set and typed text passes through
 * Appended, which filters it character by character, and then Change, which stores it and
 * notifies; Backspace goes to Change directly. Focus runs both ways with the EventSystem:
 * activation selects the object and selection activates the field, so the focused flag is set
 * before selecting to end the circle. UpdateVisuals carries the state to the label, placeholder
 * and caret.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Splits UTF-8 into code points, each kept as its bytes; a stray byte stands alone.
std::vector<std::string> CodePoints(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >>
        // 4 is 0xE, so three.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the string is taken as single bytes.
        if (i + length > utf8.size()) length = 1;
        out.push_back(utf8.substr(i, length));
        i += length;
    }
    return out;
}

// Continuation bytes start with the bits 10, so counting the other bytes counts characters: 0xC3
// 0xA9 gives 1.
std::size_t CountCodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool IsAsciiDigit(const std::string& cp) { return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9'; }

bool IsAsciiLetter(const std::string& cp) {
    return cp.size() == 1 && ((cp[0] >= 'a' && cp[0] <= 'z') || (cp[0] >= 'A' && cp[0] <= 'Z'));
}

bool IsControl(const std::string& cp) {
    // Needs a non-empty piece, which CodePoints ensures by taking at least one byte each time.
    const auto c = static_cast<unsigned char>(cp[0]);
    return cp.size() == 1 && (c < 0x20 || c == 0x7F);
}

// Whether `cp` may follow `before` (the caret is at the end of the text).
bool Accepts(InputField::ContentType type, const std::string& before, const std::string& cp) {
    switch (type) {
    case InputField::ContentType::Standard: return !IsControl(cp);
    case InputField::ContentType::Alphanumeric: return IsAsciiDigit(cp) || IsAsciiLetter(cp);
    case InputField::ContentType::IntegerNumber: return IsAsciiDigit(cp) || (cp == "-" && before.empty());
    case InputField::ContentType::DecimalNumber:
        return IsAsciiDigit(cp) || (cp == "-" && before.empty()) ||
               (cp == "." && before.find('.') == std::string::npos);
    }
    return false;
}

} // namespace

// A refused character is skipped, while the limit ends the loop. Each character is judged against
// the text built so far: "1.2.3" as a DecimalNumber gives "1.23".
std::string InputField::Appended(std::string base, const std::string& typed) const {
    std::size_t count = CountCodePoints(base);
    for (const std::string& cp : CodePoints(typed)) {
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(contentType, base, cp)) continue;
        base += cp;
        ++count;
    }
    return base;
}

void InputField::Change(std::string next, bool notify) {
    // Unchanged text neither notifies nor restarts the blink, but the visuals are still brought up
    // to date.
    if (next == text) {
        UpdateVisuals();
        return;
    }
    text = std::move(next);
    blinkStart = Time::UnscaledTimeSinceStart();
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::SetText(const std::string& value) { Change(Appended("", value), true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Change(Appended("", value), false); }

void InputField::ActivateInputField() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    blinkStart = Time::UnscaledTimeSinceStart();
    EnsureCaret();
    // Typing reaches the selected object; our own OnSelect then finds us focused already.
    EventSystem& events = EventSystem::Current();
    if (events.SelectedGameObject() != &gameObject()) events.SetSelectedGameObject(&gameObject());
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before onEndEdit runs, so a listener that causes another deactivation does not end
    // the edit twice.
    focused = false;
    UpdateVisuals();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused) return;
    Change(Appended(text, utf8), true);
}

void InputField::OnKeyDown(KeyEvent::Key key) {
    if (!focused) return;
    switch (key) {
    case KeyEvent::Backspace: {
        if (text.empty()) return;
        // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
        // whole.
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        Change(text.substr(0, cut), true);
        break;
    }
    case KeyEvent::Enter:
    case KeyEvent::Escape: {
        DeactivateInputField();
        EventSystem& events = EventSystem::Current();
        // A listener of onEndEdit may have selected another object by now; that selection is left
        // alone.
        if (events.SelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
        break;
    }
    default: break; // the caret stays at the end
    }
}

void InputField::EnsureCaret() {
    Text* label = textComponent.Get();
    if (caret || !label) return;
    GameObject* object = GameObject::Create("Caret", &label->gameObject());
    RectTransform& r = object->Rect();
    r.anchorMin = {0, 0};
    // Anchored to the label's left edge over its full height, so anchoredPosition.x is the
    // distance from that edge.
    r.anchorMax = {0, 1};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {caretWidth, 0};
    auto* image = object->AddComponent<Image>();
    image->color = caretColor;
    image->raycastTarget = false;
    caret = object;
}

void InputField::UpdateVisuals() {
    if (Text* label = textComponent.Get()) label->text = text;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
    GameObject* mark = caret.Get();
    if (!mark) return;
    bool visible = focused;
    if (visible && caretBlinkRate > 0) {
        const double period = 1.0 / caretBlinkRate;
        // At 0.85 blinks per second the period is about 1.18 s, and the caret shows for the first
        // 0.59 s. Change resets blinkStart, so the caret is visible right after an edit.
        visible = std::fmod(Time::UnscaledTimeSinceStart() - blinkStart, period) < period / 2;
    }
    mark->SetActive(visible);
    if (Text* label = textComponent.Get(); label && visible) {
        const float width = label->Rect().Size().x;
        const float used = text.empty() ? 0 : label->PreferredSize().x;
        // In a centred label 200 wide, 80 units of text end at (200 + 80) / 2 = 140. The min below
        // holds the caret at the right edge when the text is wider than the label.
        const float x = HorizontalIndex(label->alignment) == 0   ? used
                        : HorizontalIndex(label->alignment) == 1 ? (width + used) / 2
                                                                 : width;
        mark->Rect().anchoredPosition = {std::min(x, width), 0};
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its edit, so onEndEdit still fires.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // The blink depends on time alone, so a focused field is refreshed even without input.
    if (focused) UpdateVisuals();
}

void InputField::ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) {
    Selectable::ResolveReferences(properties, scope);
    scope.Resolve(properties, "textComponent", textComponent);
    scope.Resolve(properties, "placeholder", placeholder);
}

void InputField::Start() { UpdateVisuals(); }

} // namespace Platform
