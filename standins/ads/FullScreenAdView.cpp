#include "standins/ads/FullScreenAdView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Text.h"
#include "standins/ads/StandInUi.h"

namespace Platform {

namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kCard{0.16f, 0.38f, 0.78f, 1};
constexpr Color kBadge{1.0f, 0.80f, 0.15f, 1};
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};
constexpr Color kButton{0.93f, 0.93f, 0.95f, 1};

const char* Title(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "Rewarded test ad";
    case AdFormat::AppOpen: return "App open test ad";
    default: return "Interstitial test ad";
    }
}

int Center() { return static_cast<int>(TextAnchor::MiddleCenter); }

} // namespace

FullScreenAdView* FullScreenAdView::Open(Content content) {
    GameObject* root = StandInUi::Canvas(OBJECT_NAME, StandInUi::FULL_SCREEN_ORDER, true);
    auto* view = root->AddComponent<FullScreenAdView>();
    view->content = std::move(content);
    view->remaining = view->content.rewardLength;
    view->Build();
    return view;
}

static void Place(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    RectTransform& rect = object->Rect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
}

void FullScreenAdView::Build() {
    GameObject* root = &gameObject();
    GameObject* backdrop = StandInUi::Fill("AdBackdrop", root);
    StandInUi::Paint(*backdrop, kBackdrop, true); // takes every touch the card and buttons do not

    GameObject* body = StandInUi::Button(BODY, root, "", kCard, kLight, 10, [this] {
        if (!closed && content.onClick) content.onClick();
    });
    Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1150}, {0, 20});
    GameObject* title = StandInUi::Rect("AdTitle", body, {0, 1}, {1, 1}, {0.5f, 1}, {-80, 200}, {0, -120});
    StandInUi::Label(title, Title(content.format), 72, kLight, true, Center());
    std::string about = "A test ad from the stand-in\nads SDK. Tap here to count\na click.\n\nUnit: " + content.unitId;
    if (content.testDevice) about += "\nServed to a test device.";
    GameObject* text = StandInUi::Rect("AdText", body, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 500}, {0, 0});
    StandInUi::Label(text, about, 44, kLight, false, Center());

    GameObject* badge = StandInUi::Rect("AdBadge", root, {0, 1}, {0, 1}, {0, 1}, {260, 90}, {40, -40});
    StandInUi::Paint(*badge, kBadge, false);
    StandInUi::Label(StandInUi::Fill("AdBadgeText", badge), "Test Ad", 46, kDark, true, Center());

    const std::string closeCaption = content.format == AdFormat::AppOpen ? "Continue to app" : "Close";
    closeButton = StandInUi::Button(CLOSE_BUTTON, root, closeCaption, kButton, kDark, 46, [this] { Close(); });
    if (content.format == AdFormat::AppOpen)
        Place(closeButton, {0.5f, 0}, {0.5f, 0}, {600, 130}, {0, 110});
    else
        Place(closeButton, {1, 1}, {1, 1}, {260, 110}, {-40, -30});

    if (content.format != AdFormat::Rewarded) return;
    closeButton->SetActive(false);
    GameObject* count = StandInUi::Rect("AdCountdown", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {900, 90}, {0, 260});
    countdown = StandInUi::Label(count, "", 48, kLight, true, Center());
    skipButton = StandInUi::Button(SKIP_BUTTON, root, "Skip (no reward)", kButton, kDark, 44, [this] { Close(); });
    Place(skipButton, {0.5f, 0}, {0.5f, 0}, {600, 120}, {0, 110});
    countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
}

void FullScreenAdView::Update() {
    if (content.format != AdFormat::Rewarded || rewarded || closed) return;
    Engine::Instance().RequestFrame();
    remaining -= Time::UnscaledDeltaTime();
    if (remaining <= 0) {
        FinishCountdown();
        return;
    }
    countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
}

void FullScreenAdView::FinishCountdown() {
    rewarded = true;
    countdown->text = "Reward earned";
    skipButton->SetActive(false);
    closeButton->SetActive(true);
    if (content.onReward) content.onReward();
}

void FullScreenAdView::Close() {
    if (closed) return;
    closed = true;
    GameObject::Destroy(&gameObject());
    if (content.onClose) content.onClose();
}

} // namespace Platform
