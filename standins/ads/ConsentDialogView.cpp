#include "standins/ads/ConsentDialogView.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextStyle.h"
#include "standins/ads/StandInUi.h"

namespace Platform {

namespace {

constexpr Color kDim{0, 0, 0, 0.65f};
constexpr Color kCard{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.13f, 0.16f, 1};
constexpr Color kGrey{0.42f, 0.44f, 0.48f, 1};
constexpr Color kAccept{0.10f, 0.45f, 0.91f, 1};
constexpr Color kDecline{0.90f, 0.91f, 0.93f, 1};

} // namespace

ConsentDialogView* ConsentDialogView::Open(std::function<void(bool accepted)> onAnswer) {
    if (ConsentDialogView* open = Showing()) {
        open->onAnswer = std::move(onAnswer);
        return open;
    }
    GameObject* root = StandInUi::Canvas(OBJECT_NAME, StandInUi::CONSENT_ORDER, true);
    auto* view = root->AddComponent<ConsentDialogView>();
    view->onAnswer = std::move(onAnswer);

    GameObject* dim = StandInUi::Fill("ConsentBackdrop", root);
    StandInUi::Paint(*dim, kDim, true);
    GameObject* card =
        StandInUi::Rect("ConsentCard", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {940, 1000}, {0, 0});
    StandInUi::Paint(*card, kCard, true);
    const int center = static_cast<int>(TextAnchor::MiddleCenter);
    GameObject* title = StandInUi::Rect("ConsentTitle", card, {0, 1}, {1, 1}, {0.5f, 1}, {-100, 140}, {0, -60});
    StandInUi::Label(title, "Your privacy", 70, kInk, true, center);
    GameObject* body = StandInUi::Rect("ConsentText", card, {0, 1}, {1, 1}, {0.5f, 1}, {-120, 420}, {0, -220});
    StandInUi::Label(body,
                     "Four in a Row and its ad partners would like to use data from this device, such as its "
                     "advertising identifier, to show ads and measure them.\n\nYou can choose to consent or not.",
                     42, kInk, false, static_cast<int>(TextAnchor::UpperLeft));
    GameObject* accept =
        StandInUi::Button(ACCEPT_BUTTON, card, "Consent", kAccept, kCard, 46, [view] { view->Answer(true); });
    GameObject* decline =
        StandInUi::Button(DECLINE_BUTTON, card, "Do not consent", kDecline, kInk, 46, [view] { view->Answer(false); });
    for (auto [button, y] : {std::pair{accept, 260.0f}, std::pair{decline, 120.0f}}) {
        RectTransform& rect = button->Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0};
        rect.pivot = {0.5f, 0};
        rect.sizeDelta = {780, 120};
        rect.anchoredPosition = {0, y};
    }
    GameObject* note = StandInUi::Rect("ConsentNote", card, {0, 0}, {1, 0}, {0.5f, 0}, {-100, 70}, {0, 30});
    StandInUi::Label(note, "Stand-in consent form", 32, kGrey, false, center);
    return view;
}

ConsentDialogView* ConsentDialogView::Showing() {
    for (ConsentDialogView* view : SceneManager::FindObjectsOfType<ConsentDialogView>())
        if (!view->answered) return view;
    return nullptr;
}

void ConsentDialogView::Answer(bool accepted) {
    if (answered) return;
    answered = true;
    GameObject::Destroy(&gameObject());
    if (onAnswer) onAnswer(accepted);
}

} // namespace Platform
