#include "standins/ads/BannerAdView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "standins/ads/StandInUi.h"

namespace Platform {

namespace {

constexpr Color kStrip{0.95f, 0.96f, 0.98f, 1};
constexpr Color kEdge{0.16f, 0.38f, 0.78f, 1};
constexpr Color kBadge{1.0f, 0.80f, 0.15f, 1};
constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};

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
    GameObject* root = StandInUi::Canvas(OBJECT_NAME, StandInUi::BANNER_ORDER, false);
    auto* view = root->AddComponent<BannerAdView>();
    view->size = size;
    view->position = position;
    GameObject* strip = StandInUi::Button(STRIP, root, "", kEdge, kDark, 10, std::move(onClick));
    // A banner is tapped, never reached by the keyboard's focus.
    strip->GetComponent<Button>()->keyNavigation = false;
    view->strip = &strip->Rect();
    const Vector2 anchor = Anchor(position);
    view->strip->anchorMin = view->strip->anchorMax = view->strip->pivot = anchor;
    GameObject* inner = StandInUi::Fill("TestBannerFace", strip);
    view->face = &inner->Rect();
    StandInUi::Paint(*inner, kStrip, false);
    GameObject* badge = StandInUi::Rect("TestBannerBadge", inner, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    view->badge = &badge->Rect();
    StandInUi::Paint(*badge, kBadge, false);
    view->badgeLabel = StandInUi::Label(StandInUi::Fill("TestBannerBadgeText", badge), "Test Ad", 10, kDark, true,
                                        static_cast<int>(TextAnchor::MiddleCenter));
    GameObject* text = StandInUi::Fill("TestBannerText", inner);
    view->captionArea = &text->Rect();
    std::string words = "Test banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (testDevice) words += " on a test device";
    words += "\n" + unitId;
    view->caption = StandInUi::Label(text, words, 10, kDark, false, static_cast<int>(TextAnchor::MiddleLeft));
    view->Layout();
    return view;
}

void BannerAdView::Update() {
    if (Screen::Width() != laidOutWidth) Layout();
}

void BannerAdView::Layout() {
    laidOutWidth = Screen::Width();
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
