#include "standins/services/ReviewDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateOverlay.h"

namespace Platform {
namespace {
constexpr int kStars = 5;
const Color kLit = Color::FromHex("#FFC83D");
const Color kUnlit = Color::FromHex("#C9CCD6");
} // namespace

ReviewDialog* ReviewDialog::Open(std::function<void(int stars)> closed) {
    GameObject* root = TemplateOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    auto* dialog = root->AddComponent<ReviewDialog>();
    dialog->closed = std::move(closed);
    return dialog;
}

void ReviewDialog::Awake() {
    GameObject& root = gameObject();
    for (int i = 1; i <= kStars; ++i) {
        GameObject* star = TemplateOverlay::Find(root, "star" + std::to_string(i));
        if (!star) continue;
        starImages.push_back(star->GetComponent<Image>());
        if (auto* button = star->GetComponent<Button>()) button->onClick.AddListener([this, i] { ChooseStars(i); });
    }
    btnSubmit = TemplateOverlay::FindButton(root, "btnSubmit");
    btnNotNow = TemplateOverlay::FindButton(root, "btnNotNow");
    if (btnSubmit) {
        btnSubmit->onClick.AddListener([this] { Submit(); });
        btnSubmit->SetInteractable(false);
    }
    if (btnNotNow) btnNotNow->onClick.AddListener([this] { Dismiss(); });
    ChooseStars(0);
}

void ReviewDialog::ChooseStars(int value) {
    stars = value < 0 ? 0 : (value > kStars ? kStars : value);
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i]) starImages[i]->color = static_cast<int>(i) < stars ? kLit : kUnlit;
    if (btnSubmit) btnSubmit->SetInteractable(stars > 0);
}

void ReviewDialog::Submit() {
    if (stars > 0) Close(stars);
}

void ReviewDialog::Dismiss() { Close(0); }

void ReviewDialog::Close(int given) {
    if (closing) return;
    closing = true;
    auto report = std::move(closed);
    GameObject::Destroy(&gameObject());
    if (report) report(given);
}

} // namespace Platform
