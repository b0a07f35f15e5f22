/*
 * Plays one short message at a time on a panel that is reused. ShowMesage clears what is running,
 * places the panel at its start height and builds a sequence of rise and fade; when that
 * completes, Hide resets everything and deactivates the panel. Awake must have captured
 * defaultPosY before the first message, since each rise starts from it.
 */
#include "sdk/core/popups/ToastMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/UnicodeText.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"
#include "sdk/core/SConstant.h"

namespace InHouseSDK {

void ToastMessage::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    scope.Resolve(properties, "tmpMessage", tmpMessage);
    scope.Resolve(properties, "pContainer", pContainer);
}

Platform::TweenId ToastMessage::AnimationId() const { return std::to_string(InstanceId()); }

Platform::Image* ToastMessage::Background() const {
    Platform::GameObject* panel = pContainer.Get();
    return panel ? panel->GetComponent<Platform::Image>() : nullptr;
}

void ToastMessage::Awake() {
    if (Platform::Image* background = Background()) background->raycastTarget = false;
    if (Platform::GameObject* panel = pContainer.Get()) defaultPosY = panel->Rect().LocalPosition().y;
}

void ToastMessage::ShowMesage(const std::string& text) {
    ShowMesage(text, SConstant::TIME_DELTA_TOAST, SConstant::MOVE_DELTA_TOAST);
}

void ToastMessage::ShowMesage(const std::string& text, float dt, float dtUp) {
    Clear();
    Platform::GameObject* panel = pContainer.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (Platform::Text* label = tmpMessage.Get()) label->text = Platform::UnicodeText::Trim(text);
    // Clear has just put the panel on its anchors; x is kept from there, while y goes back to the
    // captured height.
    const Platform::Vector3 at = panel->Rect().LocalPosition();
    panel->Rect().SetLocalPosition({at.x, defaultPosY, 0});

    mySequence = Platform::Sequence::Create();
    hasSequence = true;
    mySequence.Append(Platform::DOLocalMoveY(panel, defaultPosY + dtUp, dt));
    // With dt = 2 the rise takes 0 to 2 s, the background fades from 2 to 3.4 s and the text from
    // 2 to 3.2 s. The interval stands in for a missing background.
    if (Platform::Image* background = Background())
        mySequence.Append(Platform::DOFade(background, 0, dt * 0.7f));
    else
        mySequence.AppendInterval(dt * 0.7f);
    if (Platform::Text* label = tmpMessage.Get()) mySequence.Join(Platform::DOFade(label, 0, dt * 0.6f));
    Platform::ObjectRef<ToastMessage> self = this;
    // Bound to completion and not to the kill, so a message that is cut off does not hide the one
    // replacing it.
    mySequence.SetId(AnimationId()).OnComplete([self] {
        if (ToastMessage* toast = self.Get()) toast->Hide();
    });
}

void ToastMessage::Clear() {
    Platform::TweenManager::Kill(AnimationId());
    // hasSequence keeps Kill away from a sequence that was never created, as on the first message.
    if (hasSequence) mySequence.Kill();
    hasSequence = false;
    // A message stopped during its fade leaves both partly transparent, so alpha is restored after
    // the kill.
    if (Platform::Text* label = tmpMessage.Get()) label->SetAlpha(1);
    if (Platform::Image* background = Background()) background->SetAlpha(1);
    Platform::RectTransform& rect = Rect();
    rect.localScale = {1, 1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    if (Platform::GameObject* panel = pContainer.Get()) panel->Rect().anchoredPosition = {0, 0};
}

void ToastMessage::Hide() {
    Clear();
    if (Platform::GameObject* panel = pContainer.Get()) panel->SetActive(false);
}

} // namespace InHouseSDK
