// The developer console's parameter reading: the input picks a command (first byte) and gives
// the text typed into each of its parameter rows (one line each); the rows read their values
// as the console does when Run is pressed, and the command runs with them.
#include <sstream>
#include <vector>

#include "FuzzUi.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Template.h"
#include "platform/ui/Toggle.h"
#include "sdk/cheat/CheatInputParaItem.h"
#include "sdk/cheat/SCheatTool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Platform::GameObject* canvas = FuzzUi::FreshCanvas();
    auto rowTemplate = Platform::Template::Load(InHouseSDK::CheatInputParaItem::TEMPLATE_PATH);
    if (!rowTemplate) std::abort();
    InHouseSDK::SCheatTool& console = InHouseSDK::SCheatTool::Instance();
    const std::vector<InHouseSDK::CheatCommand> commands = console.GetMethods();
    const InHouseSDK::CheatCommand& command = commands[data[0] % commands.size()];

    std::istringstream typed(FuzzApp::Text(data + 1, size - 1));
    std::vector<InHouseSDK::CheatValue> values;
    for (const InHouseSDK::CheatParameter& parameter : command.parameters) {
        std::string text;
        std::getline(typed, text);
        auto* row = rowTemplate->Instantiate(canvas)->GetComponent<InHouseSDK::CheatInputParaItem>();
        row->Show(parameter);
        row->ifPara->SetText(text);
        row->tggBool->SetIsOn(!text.empty() && (text[0] & 1));
        row->ddInput->SetValue(text.empty() ? 0 : static_cast<unsigned char>(text[0]) - 128);
        values.push_back(row->GetParaValue());
    }
    Platform::Engine::Instance().StepFrame();
    if (command.invoke) (void)command.invoke(values);
    Platform::Engine::Instance().StepFrame();
    FuzzUi::Clear();
    return 0;
}
