#include "standins/ads/BannerAdView.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TemplateOverlay.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

// Anchor and pivot of each position code: x then y, 0 left/bottom, 0.5 centre, 1 right/top.
Vector2 Anchor(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

} // namespace

BannerAdView* BannerAdView::Open(const std::string& unitId, AdSize size, AdPosition position, bool testDevice,
                                 std::function<void()> onClick) {
    GameObject* root = TemplateOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    auto* view = root->AddComponent<BannerAdView>();
    view->size = size;
    view->position = position;
    view->unitId = unitId;
    view->testDevice = testDevice;
    if (!view->Bind(std::move(onClick))) {
        GameObject::DestroyImmediate(root);
        return nullptr;
    }
    view->Layout();
    return view;
}

bool BannerAdView::Bind(std::function<void()> onClick) {
    GameObject& root = gameObject();
    Button* button = TemplateOverlay::FindButton(root, STRIP);
    GameObject* inner = TemplateOverlay::Find(root, "TestBannerFace");
    GameObject* mark = TemplateOverlay::Find(root, "TestBannerBadge");
    badgeLabel = TemplateOverlay::FindText(root, "TestBannerBadgeText");
    caption = TemplateOverlay::FindText(root, "TestBannerText");
    if (!button || !inner || !mark || !badgeLabel || !caption) return false;
    button->onClick.AddListener(std::move(onClick));
    strip = &button->gameObject().Rect();
    const Vector2 anchor = Anchor(position);
    strip->anchorMin = strip->anchorMax = strip->pivot = anchor;
    face = &inner->Rect();
    badge = &mark->Rect();
    captionArea = &caption->gameObject().Rect();
    return true;
}

void BannerAdView::Update() {
    if (Screen::Width() != laidOutWidth || Screen::Height() != laidOutHeight) Layout();
}

void BannerAdView::Layout() {
    laidOutWidth = Screen::Width();
    laidOutHeight = Screen::Height();
    if (size.fullWidth) size = AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth);
    std::string words = "Test banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (testDevice) words += " on a test device";
    caption->text = words + "\n" + unitId;
    const float density = AdSize::Density();
    const Vector2 pixels{std::round(size.width * density), std::round(size.height * density)};
    const Vector2 anchor = Anchor(position);
    reservedTop = anchor.y == 1 ? pixels.y : 0;
    reservedBottom = anchor.y == 0 ? pixels.y : 0;
    if (IsActiveAndEnabled()) Screen::SetReservedEdges(reservedTop, reservedBottom);
    strip->sizeDelta = pixels;
    // The edge, 2 px, unless the strip is too thin to show a face inside it.
    const float edge = pixels.y >= 8 ? 2 : 0;
    face->SetOffsetMin({edge, edge});
    face->SetOffsetMax({-edge, -edge});
    const float badgeWidth = std::round(pixels.y * 1.1f);
    badge->sizeDelta = {badgeWidth, 0};
    badgeLabel->fontSize = std::round(pixels.y * 0.24f);
    captionArea->SetOffsetMin({badgeWidth + 8, 0});
    caption->fontSize = std::round(pixels.y * 0.22f);
}

} // namespace Platform
