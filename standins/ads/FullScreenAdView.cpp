#include "standins/ads/FullScreenAdView.h"

#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TemplateOverlay.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

const char* Title(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "Rewarded test ad";
    case AdFormat::AppOpen: return "App open test ad";
    default: return "Interstitial test ad";
    }
}

} // namespace

FullScreenAdView* FullScreenAdView::Open(Content content) {
    GameObject* root =
        TemplateOverlay::Open(content.format == AdFormat::AppOpen ? APP_OPEN_TEMPLATE_PATH : TEMPLATE_PATH);
    if (!root) return nullptr;
    auto* view = root->AddComponent<FullScreenAdView>();
    view->content = std::move(content);
    view->remaining = view->content.rewardLength;
    if (!view->Bind()) {
        GameObject::DestroyImmediate(root);
        return nullptr;
    }
    return view;
}

bool FullScreenAdView::Bind() {
    GameObject& root = gameObject();
    Button* body = TemplateOverlay::FindButton(root, BODY);
    Button* close = TemplateOverlay::FindButton(root, CLOSE_BUTTON);
    if (!body || !close) return false;
    body->onClick.AddListener([this] {
        if (!closed && content.onClick) content.onClick();
    });
    close->onClick.AddListener([this] { Close(); });
    closeButton = &close->gameObject();
    if (Text* title = TemplateOverlay::FindText(root, "AdTitle")) title->text = Title(content.format);
    // The template says what the ad is; the unit and the device are this ad's.
    if (Text* about = TemplateOverlay::FindText(root, "AdText")) {
        about->text += "\n\nUnit: " + content.unitId;
        if (content.testDevice) about->text += "\nServed to a test device.";
    }
    if (content.format != AdFormat::Rewarded) return true;

    Button* skip = TemplateOverlay::FindButton(root, SKIP_BUTTON);
    countdown = TemplateOverlay::FindText(root, "AdCountdown");
    if (!skip || !countdown) return false;
    skip->onClick.AddListener([this] { Close(); });
    skipButton = &skip->gameObject();
    closeButton->SetActive(false);
    skipButton->SetActive(true);
    countdown->gameObject().SetActive(true);
    ShowRemaining();
    return true;
}

void FullScreenAdView::ShowRemaining() {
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
    ShowRemaining();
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
