/*
 * Switches a popup between hidden and shown through its canvas group alone, so the object stays
 * active throughout. Init prepares the layout and ends hidden; Show and Hide then set isHide and
 * the group together, and Show also starts the panel's scale animation.
 */
#include "sdk/core/popups/SDKBasePopup.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/TemplateScope.h"

namespace InHouseSDK {

void SDKBasePopup::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    scope.Resolve(properties, "pContainer", pContainer);
}

Platform::TweenId SDKBasePopup::AnimationId() const { return std::to_string(InstanceId()); }

// Finds the group on first use, adds one if the object has none, and keeps the pointer.
// CanvasGroup() returns only that stored pointer, so it is null until Init, Show or Hide has run.
Platform::CanvasGroup* SDKBasePopup::Group() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<Platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Platform::CanvasGroup>();
    return canvasGroup;
}

void SDKBasePopup::Init() {
    gameObject().SetActive(true);
    Platform::RectTransform& rect = Rect();
    rect.localScale = {1, 1, 1};
    rect.SetLocalPosition({0, 0, 0});
    rect.Stretch();
    Group();
    Hide();
}

void SDKBasePopup::SetActiveGroupCanvas(bool isAct) {
    Platform::CanvasGroup* group = Group();
    group->blocksRaycasts = isAct;
    group->alpha = isAct ? 1.0f : 0.0f;
}

void SDKBasePopup::Show(const Payload&) {
    isHide = false;
    SetActiveGroupCanvas(true);
    AnimationShow();
}

void SDKBasePopup::Hide() {
    isHide = true;
    SetActiveGroupCanvas(false);
}

void SDKBasePopup::AnimationShow() {
    Platform::GameObject* panel = pContainer.Get();
    if (!panel) return;
    // Stopping the running animation settles its panel at 1, so the restart at 0.9 follows it.
    Platform::TweenManager::Kill(AnimationId());
    panel->Rect().localScale = {0.9f, 0.9f, 1};
    // The callback can run after the panel is gone, so it holds a reference that it checks, not a
    // raw pointer.
    Platform::ObjectRef<Platform::GameObject> panelRef = panel;
    Platform::Sequence sequence = Platform::Sequence::Create();
    sequence.Append(Platform::DOScale(panel, 1.1f, 0.5f)).Append(Platform::DOScale(panel, 1.0f, 0.5f));
    // Completed or stopped, the panel settles at exactly 1.
    sequence.SetId(AnimationId()).OnKill([panelRef] {
        if (Platform::GameObject* p = panelRef.Get()) p->Rect().localScale = {1, 1, 1};
    });
}

} // namespace InHouseSDK
