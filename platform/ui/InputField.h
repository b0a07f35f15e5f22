#pragma once
// A one-line text input.
//
// Focus: pressing the field selects it in the EventSystem, which focuses it (when
// interactable); pressing elsewhere, Enter or Escape ends the edit (onEndEdit). While
// focused it takes the typed text and Backspace from the EventSystem, and a blinking
// caret stands after the last character (editing happens at the end of the text).
// Typed characters pass the content type's filter and the character limit (counted in
// characters, not bytes); SetText filters the same way. The text component shows the
// text; the placeholder is shown while the text is empty.
//   Standard       any printable character
//   Alphanumeric   ASCII letters and digits
//   IntegerNumber  digits, and '-' as the first character
//   DecimalNumber  digits, one '.', and '-' as the first character
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class GameObject;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber };

    ObjectRef<Text> textComponent;
    ObjectRef<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit
    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    float caretWidth = 2;         // UI units
    float caretBlinkRate = 0.85f; // blinks per second; 0: steady
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret object while one exists (made on first focus), for drawing checks.
    GameObject* CaretObject() const { return caret.Get(); }

    void OnPointerClick(const PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(KeyEvent::Key key) override;
    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override;

    std::string TypeName() const override { return "InputField"; }

protected:
    void OnEnable() override;
    // References set by code after AddComponent are in place by the first frame.
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    // `text` with `typed` appended as far as the filter and the limit allow.
    std::string Appended(std::string base, const std::string& typed) const;
    void Change(std::string next, bool notify);
    void UpdateVisuals();
    void EnsureCaret();

    std::string text;
    bool focused = false;
    double blinkStart = 0;
    ObjectRef<GameObject> caret;
};

} // namespace Platform
