#include "game/rules/Circle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void Circle::SetColor(CellState state) {
    if (auto* image = gameObject().GetComponent<Platform::Image>())
        image->color = state == CellState::User1 ? clUser1 : clUser2;
}

Platform::Color Circle::CurrentColor() const {
    const auto* image = gameObject().GetComponent<Platform::Image>();
    return image ? image->color : Platform::Color::White();
}
