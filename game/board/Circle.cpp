#include "game/board/Circle.h"

#include "game/board/DiscSymbol.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"

void Circle::Awake() {
    if (Platform::GameObject* symbol = Platform::TemplateScope::Find(gameObject(), "imgSymbol"))
        imgSymbol = symbol->GetComponent<Platform::Image>();
    ShowSymbol();
}

void Circle::SetColor(CellState state) {
    if (auto* image = gameObject().GetComponent<Platform::Image>())
        image->color = state == CellState::User1 ? clUser1 : clUser2;
    side = state;
    ShowSymbol();
}

void Circle::SetShowSymbol(bool isOn) {
    isShowSymbol = isOn;
    ShowSymbol();
}

void Circle::ShowSymbol() {
    if (!imgSymbol) return;
    if (isShowSymbol) imgSymbol->SetSprite(DiscSymbol::SpriteOf(side));
    imgSymbol->SetEnabled(isShowSymbol);
}

Platform::Color Circle::CurrentColor() const {
    const auto* image = gameObject().GetComponent<Platform::Image>();
    return image ? image->color : Platform::Color::White();
}
