#include "standins/services/LeaderboardScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateOverlay.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr float kRowHeight = 110;
constexpr float kRowGap = 16;
constexpr std::size_t kMaxRows = 6; // what fits on the card

ObjectRef<LeaderboardScreen>& Shown() {
    static ObjectRef<LeaderboardScreen> shown;
    return shown;
}

void SetText(GameObject& root, const std::string& name, const std::string& value) {
    if (Text* text = TemplateOverlay::FindText(root, name)) text->text = value;
}

std::string FormatValue(LeaderboardScreen::Kind kind, double value) {
    if (kind == LeaderboardScreen::Kind::Achievements)
        return std::to_string(static_cast<long long>(std::floor(value))) + "%";
    return std::to_string(static_cast<long long>(value));
}

} // namespace

LeaderboardScreen* LeaderboardScreen::Open(Kind kind, bool signedIn, const std::string& playerName,
                                           const std::vector<GamesScore>& entries) {
    if (LeaderboardScreen* open = Current()) open->Close();
    GameObject* root = TemplateOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    auto* screen = root->AddComponent<LeaderboardScreen>();
    screen->Fill(kind, signedIn, playerName, entries);
    if (Button* close = TemplateOverlay::FindButton(*root, "btnClose"))
        close->onClick.AddListener([screen] { screen->Close(); });
    Shown() = ObjectRef<LeaderboardScreen>(screen);
    return screen;
}

LeaderboardScreen* LeaderboardScreen::Current() {
    LeaderboardScreen* screen = Shown().Get();
    return screen && !screen->gameObject().IsDestroying() ? screen : nullptr;
}

void LeaderboardScreen::Fill(Kind kind, bool signedIn, const std::string& playerName,
                             const std::vector<GamesScore>& entries) {
    GameObject& root = gameObject();
    SetText(root, "lblTitle", kind == Kind::Leaderboards ? "LEADERBOARDS" : "ACHIEVEMENTS");
    SetText(root, "lblPlayer", signedIn ? "Signed in as " + playerName : "");
    if (!signedIn) {
        message = "You are not signed in to the games service.\nSign in to see your " +
                  std::string(kind == Kind::Leaderboards ? "leaderboards." : "achievements.");
    } else if (entries.empty()) {
        message =
            kind == Kind::Leaderboards ? "No scores yet.\nWin a match to get on the board!" : "No achievements yet.";
    }
    SetText(root, "lblMessage", message);
    if (!signedIn) return;

    GameObject* list = TemplateOverlay::Find(root, "pList");
    auto rowTemplate = Template::Load(ROW_TEMPLATE_PATH);
    if (!list || !rowTemplate) return;
    for (std::size_t i = 0; i < entries.size() && i < kMaxRows; ++i) {
        GameObject* row = rowTemplate->Instantiate(list);
        if (!row) break;
        row->Rect().anchoredPosition = {0, -static_cast<float>(i) * (kRowHeight + kRowGap)};
        const std::string value = FormatValue(kind, entries[i].value);
        SetText(*row, "lblRank", kind == Kind::Leaderboards ? "#1" : "\xE2\x98\x85");
        SetText(*row, "lblName", DisplayName(entries[i].id));
        SetText(*row, "lblScore", value);
        rows.push_back(entries[i].id + ": " + value);
    }
}

void LeaderboardScreen::Close() {
    if (Shown().Get() == this) Shown() = {};
    GameObject::Destroy(&gameObject());
}

std::vector<std::string> LeaderboardScreen::RowTexts() const { return rows; }

std::string LeaderboardScreen::DisplayName(const std::string& id) {
    std::string name = id;
    for (const char* prefix : {"leaderboard_", "achievement_"})
        if (name.size() > std::strlen(prefix) && name.rfind(prefix, 0) == 0) name.erase(0, std::strlen(prefix));
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

} // namespace Platform
