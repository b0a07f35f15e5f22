/*
 * Edits one parameter of a command. Awake binds the label and the three editors, Show stores the
 * parameter in `info` and turns on the one editor that its type needs, and GetParaValue later
 * reads that same editor by the stored type. Show therefore has to run before GetParaValue. Rows
 * are reused, so Show also empties the text field and hides all editors before it picks one.
 */
#include "sdk/cheat/CheatInputParaItem.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/UnicodeText.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace InHouseSDK {
namespace {

// The whole text has to be a number within the range of int: "12" gives 12, while "12a", "+5",
// "99999999999" and an empty text give the fallback. from_chars ignores the locale.
int ParseOr(const std::string& text, int fallback) {
    int value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return (error == std::errc() && stop == end && !text.empty()) ? value : fallback;
}

float ParseOr(const std::string& text, float fallback) {
    return Platform::NumberText::ParseFloat(text).value_or(fallback);
}

} // namespace

void CheatInputParaItem::Awake() {
    Platform::GameObject& root = gameObject();
    const std::string path = Platform::TemplateInstance::PathOf(root);
    lblName = &Platform::Bind<Platform::Text>(root, "lblName", path);
    ifPara = &Platform::Bind<Platform::InputField>(root, "ifPara", path);
    tggBool = &Platform::Bind<Platform::Toggle>(root, "tggBool", path);
    ddInput = &Platform::Bind<Platform::Dropdown>(root, "ddInput", path);
}

void CheatInputParaItem::Show(const CheatParameter& parameter) {
    gameObject().SetActive(true);
    // PopupCheatTool reads the rows in child order when it runs a command. Moving each row to the
    // end as it is shown makes that order the parameter order, also for rows made earlier.
    gameObject().SetAsLastSibling();
    lblName->text = parameter.name;
    ifPara->SetTextWithoutNotify("");
    info = parameter;
    enumType = parameter.type == CheatType::Enum ? parameter.enumTypeName : "";
    ifPara->gameObject().SetActive(false);
    tggBool->gameObject().SetActive(false);
    ddInput->gameObject().SetActive(false);

    switch (parameter.type) {
    case CheatType::Bool: {
        tggBool->gameObject().SetActive(true);
        // get_if gives null when the default holds another type than the parameter's, and such a
        // default is ignored.
        const bool* value = parameter.defaultValue ? std::get_if<bool>(&*parameter.defaultValue) : nullptr;
        if (value) tggBool->SetIsOnWithoutNotify(*value);
        break;
    }
    case CheatType::Enum: {
        ddInput->gameObject().SetActive(true);
        ddInput->ClearOptions();
        ddInput->AddOptions(parameter.enumNames);
        const int* value = parameter.defaultValue ? std::get_if<int>(&*parameter.defaultValue) : nullptr;
        // Without a default the first name is chosen, index 0.
        ddInput->SetValueWithoutNotify(value ? *value : 0);
        break;
    }
    default: {
        ifPara->gameObject().SetActive(true);
        using Content = Platform::InputField::ContentType;
        ifPara->contentType = parameter.type == CheatType::Float ? Content::DecimalNumber
                              : parameter.type == CheatType::Int ? Content::IntegerNumber
                                                                 : Content::Alphanumeric;
        if (parameter.defaultValue) {
            if (const auto* s = std::get_if<std::string>(&*parameter.defaultValue);
                s && parameter.type == CheatType::String)
                ifPara->SetTextWithoutNotify(*s);
            // std::to_string writes six decimals, so a default of 1.5 appears as 1.500000.
            if (const auto* f = std::get_if<float>(&*parameter.defaultValue); f && parameter.type == CheatType::Float)
                ifPara->SetTextWithoutNotify(std::to_string(*f));
            if (const auto* i = std::get_if<int>(&*parameter.defaultValue); i && parameter.type == CheatType::Int)
                ifPara->SetTextWithoutNotify(std::to_string(*i));
        }
        break;
    }
    }
}

void CheatInputParaItem::Hide() { gameObject().SetActive(false); }

CheatValue CheatInputParaItem::GetParaValue() const {
    switch (info.type) {
    case CheatType::Enum: return ddInput->Value();
    case CheatType::Bool: return tggBool->IsOn();
    case CheatType::String: return ifPara->GetText();
    // Only numbers are trimmed; a string keeps the spaces that were typed.
    case CheatType::Float: return ParseOr(Platform::UnicodeText::Trim(ifPara->GetText()), -1.0f);
    case CheatType::Int: return ParseOr(Platform::UnicodeText::Trim(ifPara->GetText()), -1);
    }
    // Reached only if `type` holds a value outside the enumerators.
    return ParseOr(Platform::UnicodeText::Trim(ifPara->GetText()), -1);
}

} // namespace InHouseSDK
