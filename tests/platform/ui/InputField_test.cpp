/*
 * Drives a text field with injected text, keys and taps, and checks its filter, character limit,
 * focus and caret. The fixture builds a box with two stretched Text children, one for the typed
 * text and one for the placeholder, and links both to the field. Listeners record each changed
 * value and each ended edit, so tests can compare whole histories. Typed text is ignored until the
 * field has focus, so tests call Focus(), a tap on the centre of the box, before they type.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;
using ContentType = InputField::ContentType;

namespace {

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        object = Box("Name", 100, 500, 300, 60);
        GameObject* label = GameObject::Create("Text", object);
        label->Rect().Stretch();
        text = label->AddComponent<Text>();
        GameObject* hint = GameObject::Create("Placeholder", object);
        hint->Rect().Stretch();
        placeholder = hint->AddComponent<Text>();
        placeholder->text = "Your name";
        field = object->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        // Both listeners capture the fixture, so they may only fire while it is alive.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    void Type(const std::string& s) { Events().InjectText(s); }
    void Focus() { Events().Tap(CenterOf(*object)); }

    GameObject* object = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ContentTypeFiltersTypedCharacters) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* expected;
    };
    // Standard drops tabs and line breaks. The number types take a minus only at the start, so
    // "1-2" becomes "12", and DecimalNumber keeps only the first point, so "-1.2.3" becomes
    // "-1.23".
    for (const Case& c : {
             Case{ContentType::Standard, "Ann 2!", "Ann 2!"},
             Case{ContentType::Standard, "a\tb\nc", "abc"},
             Case{ContentType::Alphanumeric, "ab-1 c\xC3\xA7_9", "ab1c9"},
             Case{ContentType::IntegerNumber, "-12-3.4", "-1234"},
             Case{ContentType::IntegerNumber, "1-2", "12"},
             Case{ContentType::DecimalNumber, "-1.2.3", "-1.23"},
             Case{ContentType::DecimalNumber, "..5e", ".5"},
         }) {
        SCOPED_TRACE(c.typed);
        // Emptied before the type changes, because whether a minus or a point is accepted depends
        // on the text already there.
        field->SetText("");
        field->contentType = c.type;
        Focus();
        // This sends single bytes, so the two-byte letter in the Alphanumeric case arrives in
        // halves, and both must be dropped.
        for (const char ch : std::string(c.typed)) Type(std::string(1, ch)); // one key at a time
        EXPECT_EQ(field->GetText(), c.expected);
        field->SetText("");
        Type(c.typed); // one text event carrying everything
        EXPECT_EQ(field->GetText(), c.expected);
        field->SetText(c.typed); // set by code: the same filter
        EXPECT_EQ(field->GetText(), c.expected);
    }
}

TEST_F(InputFieldTest, CharacterLimitAndBackspaceCountCharactersNotBytes) {
    // The typed text has four characters in five bytes; the three that are kept take four bytes.
    field->characterLimit = 3;
    Focus();
    Type(
        "\xC4\x83"
        "bcd"); // "ăbcd"
    EXPECT_EQ(field->GetText(),
              "\xC4\x83"
              "bc");
    Events().InjectKey(KeyEvent::Backspace);
    Events().InjectKey(KeyEvent::Backspace);
    EXPECT_EQ(field->GetText(), "\xC4\x83");
    // One key must remove both bytes of the last letter, since half of it would be invalid UTF-8.
    Events().InjectKey(KeyEvent::Backspace);
    Events().InjectKey(KeyEvent::Backspace); // on an empty text: nothing
    EXPECT_EQ(field->GetText(), "");
    // One notice per text event, and one per effective backspace.
    EXPECT_EQ(changes, (std::vector<std::string>{"\xC4\x83"
                                                 "bc",
                                                 "\xC4\x83"
                                                 "b",
                                                 "\xC4\x83", ""}));
}

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithEnterOrATapElsewhere) {
    Type("x");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";

    Focus();
    EXPECT_TRUE(field->IsFocused());
    Type("Bo");
    EXPECT_EQ(text->text, "Bo");
    EXPECT_FALSE(placeholder->Enabled());
    Events().InjectKey(KeyEvent::Enter);
    EXPECT_FALSE(field->IsFocused());
    Type("b");
    EXPECT_EQ(field->GetText(), "Bo");

    Focus();
    // The text "Bo" survived the end of the first edit, so two backspaces are needed to empty it
    // and bring the placeholder back.
    Events().InjectKey(KeyEvent::Backspace);
    Events().InjectKey(KeyEvent::Backspace);
    EXPECT_TRUE(placeholder->Enabled());
    Events().Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    // An edit that ends with an empty text is reported too.
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo", ""}));

    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, CaretShowsOnlyWhileFocused) {
    Focus();
    ASSERT_NE(field->CaretObject(), nullptr);
    EXPECT_TRUE(field->CaretObject()->ActiveSelf());
    // The caret hangs under the text object, not under the field's own box.
    EXPECT_EQ(field->CaretObject()->Parent(), &text->gameObject());
    Events().InjectKey(KeyEvent::Escape);
    // The caret is checked after a frame has run, not straight after the key.
    Step();
    EXPECT_FALSE(field->CaretObject()->ActiveSelf());
}

} // namespace
