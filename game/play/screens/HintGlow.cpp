#include "game/play/screens/HintGlow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"

void HintGlow::Bind(Platform::Button* hintButton, Platform::GameObject* glowPanel, Platform::Image* symbol) {
    button = hintButton;
    if (button) buttonHome = button->gameObject().Rect().anchoredPosition;
    glow = glowPanel;
    Platform::Image* disc = nullptr;
    if (Platform::GameObject* object = glow ? Platform::TemplateScope::Find(*glow, "imgHintDisc") : nullptr)
        disc = object->GetComponent<Platform::Image>();
    pulse = glow ? Platform::TemplateScope::Find(*glow, "imgGlow") : nullptr;
    marker = ColumnMarker(glow, disc, symbol);
    marker.SetShown(false);
}

void HintGlow::Show(const Board& board, std::int32_t col, CellState side) {
    column = col;
    glowLeft = GLOW_SECONDS;
    if (!glow) return;
    marker.Place(board, col);
    marker.Paint(board, side);
    if (auto* group = glow->GetComponent<Platform::CanvasGroup>()) group->alpha = 0; // fades in
    glow->SetActive(true);
}

void HintGlow::Refuse() { refuseLeft = REFUSE_SECONDS; }

void HintGlow::Update(float dt, bool positionKept) {
    if (refuseLeft > 0 && button) {
        refuseLeft = std::max(0.0f, refuseLeft - dt);
        // A short "no": the button shakes sideways and settles.
        const float t = REFUSE_SECONDS - refuseLeft;
        const float offset = refuseLeft > 0 ? 14.0f * std::sin(t * 40.0f) * (refuseLeft / REFUSE_SECONDS) : 0.0f;
        button->gameObject().Rect().anchoredPosition = {buttonHome.x + offset, buttonHome.y};
    }
    if (glowLeft <= 0) return;
    if (!positionKept) {
        Clear();
        return;
    }
    glowLeft = std::max(0.0f, glowLeft - dt);
    if (!glow) return;
    const float shown = GLOW_SECONDS - glowLeft;
    // In over 0.2 s, out over the last 0.6 s, a slow pulse between.
    const float alpha = std::min({1.0f, shown / 0.2f, glowLeft / 0.6f});
    if (auto* group = glow->GetComponent<Platform::CanvasGroup>()) group->alpha = alpha;
    const float size = 1.0f + 0.08f * std::sin(shown * 7.0f);
    if (pulse) pulse->Rect().localScale = {size, size, 1};
    if (glowLeft <= 0) Clear();
}

void HintGlow::Clear() {
    glowLeft = 0;
    column = -1;
    marker.SetShown(false);
}

void HintGlow::StopRefusal() {
    if (refuseLeft > 0 && button) button->gameObject().Rect().anchoredPosition = buttonHome;
    refuseLeft = 0;
}
