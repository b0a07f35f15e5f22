#pragma once
// One parameter row of the console popup: the parameter's name and the editor that suits its
// type (a toggle for bool, a drop-down of value names for an enumeration, a text field for
// the rest, numeric for int and float). Rows are reused by type name, so a row's object is
// named after the type it was made for. Template "Prefabs/Cheat/CheatInputParaItem" with the
// children lblName, ifPara, tggBool and ddInput. Main thread only.
#include <string>

#include "platform/core/Component.h"
#include "sdk/cheat/CheatParameter.h"

namespace Platform {
class Dropdown;
class InputField;
class Text;
class Toggle;
} // namespace Platform

namespace InHouseSDK {

class CheatInputParaItem : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Cheat/CheatInputParaItem";

    Platform::Text* lblName = nullptr;
    Platform::InputField* ifPara = nullptr;
    Platform::Toggle* tggBool = nullptr;
    Platform::Dropdown* ddInput = nullptr;
    CheatParameter info;
    // The enumeration's type name when the parameter is one, else empty.
    std::string enumType;

    // Shows the row for `parameter`, last among its siblings.
    void Show(const CheatParameter& parameter);
    void Hide();
    // The value as typed: the text as it stands for a string, the trimmed text parsed for a
    // number (-1 when it does not parse), the toggle for bool, the chosen index for an enumeration.
    CheatValue GetParaValue() const;

    std::string TypeName() const override { return "InHouseSDK.CheatInputParaItem"; }

protected:
    void Awake() override;
};

} // namespace InHouseSDK
