#include "game/play/widgets/Player.h"

#include "game/board/DiscSymbol.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kIconPerson = "Sprites/Icons/icon_person";
constexpr const char* kIconRobot = "Sprites/Icons/icon_robot";

void CollectNamed(Platform::GameObject& object, const std::string& name, std::vector<Platform::Image*>& out) {
    for (const auto& child : object.Children()) {
        if (child->Name() == name)
            if (auto* image = child->GetComponent<Platform::Image>()) out.push_back(image);
        CollectNamed(*child, name, out);
    }
}

} // namespace

void Player::Awake() {
    imgCircle = &Platform::Bind<Platform::Image>(gameObject(), "imgCircle");
    lblName = &Platform::Bind<Platform::Text>(gameObject(), "lblName");
    pOnTurn = Platform::TemplateScope::Find(gameObject(), "pOnTurn");
    if (Platform::GameObject* icon = Platform::TemplateScope::Find(gameObject(), "imgIcon"))
        imgIcon = icon->GetComponent<Platform::Image>();
    if (Platform::GameObject* badge = Platform::TemplateScope::Find(gameObject(), "imgBadge"))
        imgBadge = badge->GetComponent<Platform::Image>();
    if (Platform::GameObject* symbol = Platform::TemplateScope::Find(gameObject(), "imgSymbol"))
        imgSymbol = symbol->GetComponent<Platform::Image>();
    if (imgBadge) imgBadge->gameObject().SetActive(false);
    imgLine.clear();
    CollectNamed(gameObject(), "imgLine", imgLine);
    numWin = 0;
    if (pOnTurn) pOnTurn->SetActive(false);
}

std::string Player::NameOf(GameMode mode, CellState state) {
    const bool first = state == CellState::User1;
    switch (mode) {
    case GameMode::One: return first ? "YOU" : "CPU";
    case GameMode::Two: return first ? "PLAYER 1" : "PLAYER 2";
    default: return "";
    }
}

void Player::Show(CellState state) {
    const GameMode mode = GameManager::Instance().MyMode;
    if (mode != GameMode::One && mode != GameMode::Two) return;
    const bool first = state == CellState::User1;
    SetName(NameOf(mode, state));
    SetColor(first ? clUser1 : clUser2);
    if (imgIcon) imgIcon->SetSprite(mode == GameMode::One && !first ? kIconRobot : kIconPerson);
    SetSymbol(state, DataManager::Instance().IsColorBlind());
}

void Player::SetSymbol(CellState state, bool isOn) {
    if (imgSymbol) imgSymbol->SetSprite(DiscSymbol::SpriteOf(state));
    if (imgBadge) imgBadge->gameObject().SetActive(isOn);
}

bool Player::IsSymbolShown() const { return imgBadge && imgBadge->gameObject().ActiveSelf(); }

void Player::SetColor(Platform::Color cl) {
    for (Platform::Image* image : imgLine) image->color = cl;
    if (imgCircle) imgCircle->color = cl;
    if (imgBadge) imgBadge->color = cl;
}

void Player::SetOnTurn(bool isOn) {
    if (pOnTurn) pOnTurn->SetActive(isOn);
}

void Player::Clear() {
    gameObject().SetActive(true);
    SetOnTurn(false);
}

void Player::SetName(const std::string& txtName) {
    if (lblName) lblName->text = txtName;
}

bool Player::IsOnTurn() const { return pOnTurn && pOnTurn->ActiveSelf(); }
