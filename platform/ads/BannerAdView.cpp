/*
 * Builds the test banner's UI objects in code and reports a tap through the callback it is given.
 * Open makes a canvas, adds the view component to its root, then nests a clickable strip, an inset
 * face, a badge and a caption in it. Sizes derive from the ad size times the screen density, so
 * the parts scale together. The view also records which screen edge it covers, and its enable and
 * disable hooks in the header reserve and release that edge.
 */
#include "platform/ads/BannerAdView.h"

#include <cmath>

#include "platform/ads/StandInUi.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"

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
    // Reached only by a value outside the enum, which lands at top centre.
    return {0.5f, 1};
}

} // namespace

BannerAdView* BannerAdView::Open(const std::string& unitId, AdSize size, AdPosition position, bool testDevice,
                                 std::function<void()> onClick) {
    GameObject* root = StandInUi::Canvas(OBJECT_NAME, StandInUi::BANNER_ORDER, false);
    auto* view = root->AddComponent<BannerAdView>();
    const float density = AdSize::Density();
    // Rounded to whole pixels: a 320x50 ad at density 2 becomes 640x100.
    const Vector2 pixels{std::round(size.width * density), std::round(size.height * density)};
    const Vector2 anchor = Anchor(position);
    // Anchor returns these exact constants, so comparing floats with == is sound here. A centred
    // banner has y 0.5 and reserves neither edge.
    if (anchor.y == 1) view->reservedTop = pixels.y;
    if (anchor.y == 0) view->reservedBottom = pixels.y;
    // OnEnable may already have run inside AddComponent, when both fields were still 0, so the
    // edges are reserved again with the real values.
    if (view->IsActiveAndEnabled()) Screen::SetReservedEdges(view->reservedTop, view->reservedBottom);
    GameObject* strip = StandInUi::Button(STRIP, root, "", kEdge, kDark, 10, std::move(onClick));
    // A banner is tapped, never reached by the keyboard's focus.
    strip->GetComponent<Button>()->keyNavigation = false;
    RectTransform& rect = strip->Rect();
    // With anchors and pivot on the same point, the strip sits flush with its corner or edge, and
    // sizeDelta is its full size.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = pixels;
    // The face is inset by 2 on each side, which leaves the strip's own colour visible as a
    // border.
    GameObject* inner = StandInUi::Fill("TestBannerFace", strip);
    inner->Rect().SetOffsetMin({2, 2});
    inner->Rect().SetOffsetMax({-2, -2});
    StandInUi::Paint(*inner, kStrip, false);
    // Badge, fonts and text offset follow the height: at 100 pixels the badge is 110 wide, its
    // font 24, the caption font 22, and the caption starts at 118.
    const float badgeWidth = std::round(pixels.y * 1.1f);
    GameObject* badge = StandInUi::Rect("TestBannerBadge", inner, {0, 0}, {0, 1}, {0, 0.5f}, {badgeWidth, 0}, {0, 0});
    StandInUi::Paint(*badge, kBadge, false);
    StandInUi::Label(StandInUi::Fill("TestBannerBadgeText", badge), "Test Ad", std::round(pixels.y * 0.24f), kDark,
                     true, static_cast<int>(TextAnchor::MiddleCenter));
    GameObject* text = StandInUi::Fill("TestBannerText", inner);
    text->Rect().SetOffsetMin({badgeWidth + 8, 0});
    std::string caption = "Test banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (testDevice) caption += " on a test device";
    caption += "\n" + unitId;
    StandInUi::Label(text, caption, std::round(pixels.y * 0.22f), kDark, false,
                     static_cast<int>(TextAnchor::MiddleLeft));
    return view;
}

} // namespace Platform
