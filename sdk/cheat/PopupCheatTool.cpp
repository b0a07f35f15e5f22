/*
 * Lists the console's commands, filters them and runs the selected one. Awake binds the children,
 * Start copies the commands from SCheatTool and fills the list, a tap on an entry or shortcut goes
 * to SelectCommand, which sets curMethod and lays out the parameter rows, and OnRunButton collects
 * the row values and calls the command. curMethod points into myMethods, so that list must stay
 * unchanged while a command is selected. Entries and rows are hidden and not destroyed, and an
 * inactive child counts as free for reuse.
 */
#include "sdk/cheat/PopupCheatTool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/UnicodeText.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"
#include "sdk/cheat/CheatInputParaItem.h"
#include "sdk/cheat/SCheatTool.h"

namespace InHouseSDK {
namespace {

// Command names are ASCII identifiers: an ASCII upper-casing is culture-independent.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Platform::Text* LabelOf(Platform::GameObject& object) { return object.GetComponentInChildren<Platform::Text>(true); }

} // namespace

void PopupCheatTool::Awake() {
    Platform::GameObject& root = gameObject();
    const std::string path = Platform::TemplateInstance::PathOf(root);
    pMethodContain = &Platform::BindObject(root, "pMethodContain", path);
    pDetail = &Platform::BindObject(root, "pDetail", path);
    pInputContain = &Platform::BindObject(root, "pInputContain", path);
    pRecentContain = &Platform::BindObject(root, "pRecentContain", path);
    pShowMessage = &Platform::BindObject(root, "pShowMessage", path);
    pInputMethod = &Platform::BindObject(root, "pInputMethod", path);
    lblName = &Platform::Bind<Platform::Text>(root, "lblName", path);
    lblDetail = &Platform::Bind<Platform::Text>(root, "lblDetail", path);
    lblMessage = &Platform::Bind<Platform::Text>(root, "lblMessage", path);
    buttonClear = &Platform::Bind<Platform::Button>(root, "buttonClear", path);
    buttonRun = &Platform::Bind<Platform::Button>(root, "buttonRun", path);
    buttonQuit = &Platform::Bind<Platform::Button>(root, "buttonQuit", path);
    ifMethod = &Platform::Bind<Platform::InputField>(root, "ifMethod", path);
}

void PopupCheatTool::Start() {
    gameObject().SetActive(true);
    buttonClear->onClick.AddListener([this] { OnClearButton(); });
    buttonQuit->onClick.AddListener([this] { OnQuitButton(); });
    buttonRun->onClick.AddListener([this] { OnRunButton(); });
    ifMethod->onValueChanged.AddListener([this](const std::string& text) { OnFilter(text); });
    // Without a live console the list stays empty and the popup opens without entries. The copy
    // has to precede OnFilter below, which builds the entries from myMethods.
    if (SCheatTool* console = SCheatTool::TryInstance()) myMethods = console->GetMethods();
    HideAllEntries();
    OnFilter(ifMethod->GetText());
    pDetail->SetActive(false);
    pShowMessage->SetActive(false);
    pInputMethod->SetActive(true);
    ShowRecent();
}

void PopupCheatTool::OnDestroy() {
    // An Awake that failed to bind (a template without one of the children) leaves the later
    // fields unset, and the build that threw destroys the popup at once.
    if (buttonClear) buttonClear->onClick.RemoveAllListeners();
    if (buttonQuit) buttonQuit->onClick.RemoveAllListeners();
    if (buttonRun) buttonRun->onClick.RemoveAllListeners();
    if (ifMethod) ifMethod->onValueChanged.RemoveAllListeners();
    // Cleared before myMethods, whose elements it points to.
    curMethod = nullptr;
    myMethods.clear();
}

void PopupCheatTool::HideAllEntries() {
    for (const auto& entry : pMethodContain->Children()) entry->SetActive(false);
}

void PopupCheatTool::OnFilter(const std::string& text) {
    HideAllEntries();
    // Both sides are upper-cased, so "fps" finds SettingFps and ChangeFps30; an empty or blank
    // filter keeps every command.
    const std::string filter = Upper(Platform::UnicodeText::Trim(text));
    auto prefab = Platform::Template::Load(ITEM_TEMPLATE_PATH);
    for (const CheatCommand& command : myMethods) {
        if (!filter.empty() && Upper(command.name).find(filter) == std::string::npos) continue;
        Platform::GameObject* entry = nullptr;
        // HideAllEntries has just made every entry inactive, so an active one already belongs to
        // an earlier command of this pass.
        for (const auto& child : pMethodContain->Children())
            if (!child->ActiveSelf() && child->Name() == command.name) {
                entry = child.get();
                break;
            }
        if (!entry) {
            if (!prefab) return;
            entry = prefab->Instantiate(pMethodContain);
            if (!entry) return;
            entry->Rect().localScale = {1, 1, 1};
            entry->Rect().SetLocalPosition({0, 0, 0});
            entry->SetName(command.name);
            if (Platform::Text* label = LabelOf(*entry)) label->text = command.name;
            if (auto* button = entry->GetComponent<Platform::Button>()) {
                // The listener keeps the name and looks the command up at the tap, so it holds no
                // pointer into myMethods.
                const std::string name = command.name;
                button->onClick.AddListener([this, name] { SelectCommand(name); });
            }
        }
        entry->SetActive(true);
        // Shown entries stand in list order, whatever order they were made in.
        entry->SetAsLastSibling();
    }
}

std::vector<std::string> PopupCheatTool::ShownCommands() const {
    std::vector<std::string> names;
    for (const auto& entry : pMethodContain->Children())
        if (entry->ActiveSelf()) names.push_back(entry->Name());
    return names;
}

void PopupCheatTool::SelectCommand(const std::string& name) {
    pDetail->SetActive(true);
    pInputMethod->SetActive(true);
    pShowMessage->SetActive(false);
    curMethod = nullptr;
    for (const CheatCommand& command : myMethods)
        if (command.name == name) {
            curMethod = &command;
            break;
        }
    lblName->text = curMethod ? curMethod->name : "";
    lblDetail->text = curMethod ? curMethod->Signature() : "";

    // Hiding all rows frees them. For SettingFps, with two int parameters, the first takes a row
    // named System.Int32 and Show activates it, so the search for the second passes over that row
    // and takes or makes another.
    for (const auto& row : pInputContain->Children()) row->SetActive(false);
    if (!curMethod) return;
    auto prefab = Platform::Template::Load(CheatInputParaItem::TEMPLATE_PATH);
    for (const CheatParameter& parameter : curMethod->parameters) {
        const std::string typeName = parameter.TypeName();
        CheatInputParaItem* row = nullptr;
        for (const auto& child : pInputContain->Children())
            if (!child->ActiveSelf() && child->Name() == typeName) {
                row = child->GetComponent<CheatInputParaItem>();
                break;
            }
        if (!row) {
            // Returning here leaves fewer rows than parameters, and OnRunButton then refuses to
            // run.
            if (!prefab) return;
            Platform::GameObject* made = prefab->Instantiate(pInputContain);
            if (!made) return;
            made->Rect().localScale = {1, 1, 1};
            made->Rect().SetLocalPosition({0, 0, 0});
            made->SetName(typeName);
            row = made->GetComponent<CheatInputParaItem>();
            if (!row) return;
        }
        row->Show(parameter);
    }
}

void PopupCheatTool::OnRunButton() {
    if (!curMethod) return;
    // The copy keeps the command and its callable alive through the call, whatever happens to
    // curMethod or myMethods meanwhile.
    const CheatCommand command = *curMethod;
    std::vector<CheatValue> values;
    // Active rows stand in parameter order, because Show moves each one to the end as
    // SelectCommand goes through the parameters.
    for (const auto& child : pInputContain->Children())
        if (child->ActiveSelf())
            if (auto* row = child->GetComponent<CheatInputParaItem>()) values.push_back(row->GetParaValue());
    if (values.size() != command.parameters.size()) return;
    // Recorded before the call, so a command also becomes a shortcut when it answers no.
    AddRecent(command);
    const CheatAnswer answer = command.invoke ? command.invoke(values) : CheatAnswer{};
    switch (command.result) {
    case CheatResultKind::YesNo:
        // Yes closes the popup; no, or a missing answer, leaves it open.
        if (answer.yesNo.value_or(false)) gameObject().SetActive(false);
        break;
    case CheatResultKind::Text:
        pShowMessage->SetActive(true);
        lblMessage->text = answer.text.value_or("");
        // The message takes the place of the input panel until SelectCommand shows that panel
        // again.
        pInputMethod->SetActive(false);
        break;
    case CheatResultKind::None:
        gameObject().SetActive(false);
        ifMethod->SetText(""); // lists every command again
        pDetail->SetActive(false);
        break;
    }
    // A further Run does nothing until a command is selected again.
    curMethod = nullptr;
}

void PopupCheatTool::AddRecent(const CheatCommand& command) {
    // A known name keeps its place: with A, B, C, D listed, running B changes nothing, while
    // running E drops A and leaves B, C, D, E.
    const bool known = std::any_of(recentMethods.begin(), recentMethods.end(),
                                   [&](const CheatCommand& recent) { return recent.name == command.name; });
    if (known) return;
    recentMethods.push_back(command);
    if (recentMethods.size() > MAX_RECENT) recentMethods.erase(recentMethods.begin());
    ShowRecent();
}

void PopupCheatTool::ShowRecent() {
    for (const auto& button : pRecentContain->Children()) button->SetActive(false);
    // The shortcuts are existing children of pRecentContain and none are made here, so the smaller
    // of the two counts decides how many are shown.
    for (std::size_t i = 0; i < recentMethods.size() && i < pRecentContain->ChildCount(); ++i) {
        Platform::GameObject* shortcut = pRecentContain->Child(i);
        shortcut->SetActive(true);
        const std::string name = recentMethods[i].name;
        if (Platform::Text* label = LabelOf(*shortcut)) label->text = name;
        if (auto* button = shortcut->GetComponent<Platform::Button>()) {
            // The same buttons serve every refresh; without the removal a tap would also select
            // the commands shown there before.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, name] { SelectCommand(name); });
        }
    }
}

void PopupCheatTool::OnClearButton() {
    // Emptying a filled field raises onValueChanged, so OnFilter lists all commands again.
    ifMethod->SetText("");
    pDetail->SetActive(false);
}

void PopupCheatTool::OnQuitButton() { gameObject().SetActive(false); }

} // namespace InHouseSDK
