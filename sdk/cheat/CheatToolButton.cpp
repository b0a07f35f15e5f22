#include "sdk/cheat/CheatToolButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TemplateScope.h"

namespace InHouseSDK {
namespace {

Platform::Vector2 Position(const Platform::RectTransform& rect) {
    const Platform::Vector3 p = rect.Position();
    return {p.x, p.y};
}

} // namespace

void CheatToolButton::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    scope.Resolve(properties, "pCheatPopup", pCheatPopup);
}

void CheatToolButton::Awake() {
    popupTransform = &Rect();
    if (Platform::GameObject* popup = pCheatPopup.Get()) popup->SetActive(false);
}

void CheatToolButton::Start() {
    ComputeHalfSize();
    // Recording the size here keeps the first Update from taking it for a resize.
    screenSeen = Platform::Screen::Size();
}

void CheatToolButton::ComputeHalfSize() {
    // The root element's scale: the canvas's, which maps UI units to pixels.
    const Platform::GameObject* root = &gameObject();
    while (root->Parent()) root = root->Parent();
    // For example, a button 100 units wide under a root scale of 1.5 covers 150 pixels, so
    // halfSize.x is 75.
    const float scale = root->Rect().localScale.x;
    const Platform::Vector2 size = popupTransform ? popupTransform->Size() : Platform::Vector2{0, 0};
    halfSize = {size.x * 0.5f * scale, size.y * 0.5f * scale};
}

Platform::Vector2 CheatToolButton::SettleTarget(Platform::Vector2 position, Platform::Vector2 screen,
                                                Platform::Vector2 half) {
    const float x = position.x, y = position.y, w = screen.x, h = screen.y;
    // The nearer side wins, and a tie goes to the top or bottom. On a 1080 x 1920 screen with half
    // 50, a drop at (200, 900) is 200 from the left and 900 from the bottom, so it settles at (50,
    // 900).
    const float horizontal = std::min(x, std::fabs(x - w));
    const float vertical = std::min(std::fabs(y), std::fabs(y - h));
    // A screen smaller than the button keeps it at the lower or left edge.
    auto clampInto = [](float v, float low, float high) { return high < low ? low : std::clamp(v, low, high); };
    if (horizontal < vertical) {
        const float targetX = x < std::fabs(x - w) ? half.x : w - half.x;
        return {targetX, clampInto(y, half.y, h - half.y)};
    }
    const float targetY = std::fabs(y) < std::fabs(y - h) ? half.y : h - half.y;
    return {clampInto(x, half.x, w - half.x), targetY};
}

void CheatToolButton::SettleToEdge() {
    const Platform::Vector2 start = Position(Rect());
    // The edges of the screen less what a banner keeps for itself, so the button never sits
    // on the banner (which takes its own taps).
    const float bottom = Platform::Screen::ReservedBottom();
    const Platform::Vector2 screen = Platform::Screen::Size();
    const Platform::Vector2 area{screen.x, std::max(0.0f, screen.y - bottom - Platform::Screen::ReservedTop())};
    const Platform::Vector2 target = SettleTarget({start.x, start.y - bottom}, area, halfSize);
    settle = Settle{start, {target.x, target.y + bottom}, 0};
    isPopupBeingDragged = false;
}

void CheatToolButton::Update() {
    const Platform::Vector2 screen = Platform::Screen::Size();
    if (screen.x != screenSeen.x || screen.y != screenSeen.y) {
        screenSeen = screen;
        OnViewportDimensionsChanged();
    }
    if (!settle) return;
    Platform::Engine::Instance().RequestFrame();
    settle->progress += SETTLE_SPEED * Platform::Time::UnscaledDeltaTime();
    const float t = std::clamp(settle->progress, 0.0f, 1.0f);
    const Platform::Vector2 at = settle->start + (settle->target - settle->start) * t;
    Rect().SetPosition({at.x, at.y, 0});
    if (settle->progress >= 1) settle.reset();
}

void CheatToolButton::Show() {
    gameObject().SetActive(true);
    ComputeHalfSize();
    SettleToEdge();
}

void CheatToolButton::Hide() { isPopupBeingDragged = false; }

void CheatToolButton::OnViewportDimensionsChanged() {
    if (!gameObject().ActiveInHierarchy()) return;
    ComputeHalfSize();
    SettleToEdge();
}

void CheatToolButton::OnPointerClick(const Platform::PointerEventData&) {
    // The flag is cleared in SettleToEdge, which OnEndDrag calls, so this tells a drag from a tap
    // only if the click arrives before OnEndDrag.
    if (isPopupBeingDragged) return;
    if (Platform::GameObject* popup = pCheatPopup.Get()) {
        popup->SetActive(true);
        popup->SetAsLastSibling();
    }
}

void CheatToolButton::OnBeginDrag(const Platform::PointerEventData&) {
    isPopupBeingDragged = true;
    // A settle still running would have Update overwrite the dragged position.
    settle.reset();
}

void CheatToolButton::OnDrag(const Platform::PointerEventData& event) {
    Rect().SetPosition({event.position.x, event.position.y, 0});
}

void CheatToolButton::OnEndDrag(const Platform::PointerEventData&) {
    settle.reset();
    SettleToEdge();
}

} // namespace InHouseSDK
