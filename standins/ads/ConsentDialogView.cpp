#include "standins/ads/ConsentDialogView.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TemplateOverlay.h"

namespace Platform {

ConsentDialogView* ConsentDialogView::Open(std::function<void(bool accepted)> onAnswer) {
    if (ConsentDialogView* open = Showing()) {
        open->onAnswer = std::move(onAnswer);
        return open;
    }
    GameObject* root = TemplateOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    Button* accept = TemplateOverlay::FindButton(*root, ACCEPT_BUTTON);
    Button* decline = TemplateOverlay::FindButton(*root, DECLINE_BUTTON);
    if (!accept || !decline) {
        GameObject::DestroyImmediate(root);
        return nullptr;
    }
    auto* view = root->AddComponent<ConsentDialogView>();
    view->onAnswer = std::move(onAnswer);
    accept->onClick.AddListener([view] { view->Answer(true); });
    decline->onClick.AddListener([view] { view->Answer(false); });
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
