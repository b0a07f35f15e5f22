#pragma once
// The console popup: the command list with its filter, the detail panel of the selected
// command (signature and one input row per parameter), Run, a message panel for text
// results, the four most recently run commands as shortcuts, Clear and Quit.
//
// Part of the floating button's resource; closing only hides it, so its entries, filter text
// and recent list are there at the next opening; only its destruction forgets them. Entries
// are reused by command name and parameter rows by type name. Children bound by name at
// creation: ifMethod, buttonClear, buttonRun, buttonQuit, pMethodContain, pDetail,
// pInputMethod, pInputContain, pShowMessage, pRecentContain, lblName, lblDetail, lblMessage.
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sdk/cheat/CheatCommand.h"

namespace Platform {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace Platform

namespace InHouseSDK {

class PopupCheatTool : public Platform::Component {
public:
    static constexpr const char* ITEM_TEMPLATE_PATH = "Prefabs/Cheat/CheatItemMethod";
    static constexpr std::size_t MAX_RECENT = 4;

    Platform::GameObject* pMethodContain = nullptr;
    Platform::GameObject* pDetail = nullptr;
    Platform::GameObject* pInputContain = nullptr;
    Platform::GameObject* pRecentContain = nullptr;
    Platform::GameObject* pShowMessage = nullptr;
    Platform::GameObject* pInputMethod = nullptr;
    Platform::Text* lblName = nullptr;
    Platform::Text* lblDetail = nullptr;
    Platform::Text* lblMessage = nullptr;
    Platform::Button* buttonClear = nullptr;
    Platform::Button* buttonRun = nullptr;
    Platform::Button* buttonQuit = nullptr;
    Platform::InputField* ifMethod = nullptr;
    std::vector<CheatCommand> myMethods;
    const CheatCommand* curMethod = nullptr;
    std::vector<CheatCommand> recentMethods;

    void OnFilter(const std::string& text);
    void SelectCommand(const std::string& name);
    void OnRunButton();
    void OnClearButton();
    void OnQuitButton();

    // The names of the command entries shown, in order (diagnostics, tests).
    std::vector<std::string> ShownCommands() const;

    std::string TypeName() const override { return "InHouseSDK.PopupCheatTool"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HideAllEntries();
    void AddRecent(const CheatCommand& command);
    void ShowRecent();
};

} // namespace InHouseSDK
