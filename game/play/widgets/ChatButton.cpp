#include "game/play/widgets/ChatButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"

void ChatButton::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    imgCount = &Platform::Bind<Platform::Image>(gameObject(), "imgCount", path);
    goMute = &Platform::BindObject(gameObject(), "goMute", path);
    imgCount->gameObject().SetActive(false);
    goMute->SetActive(false);
    myButton = gameObject().GetComponent<Platform::Button>();
}

void ChatButton::StartCount(float dt) {
    // The old cooldown goes first: its end would make the button interactable again.
    Platform::TweenManager::Kill(Platform::TweenId(this));
    if (myButton) myButton->SetInteractable(false);
    if (!imgCount) return;
    imgCount->gameObject().SetActive(true);
    imgCount->SetFillAmount(1);

    const Platform::ObjectRef<ChatButton> self(this);
    Platform::Sequence count = Platform::Sequence::Create();
    count.Append(Platform::DOFillAmount(imgCount, 0, dt));
    count.SetId(Platform::TweenId(this));
    // Runs at the natural end and when the sequence is stopped without completing.
    count.OnKill([self] {
        if (ChatButton* button = self.Get()) button->EndCount();
    });
}

void ChatButton::EndCount() {
    if (imgCount) imgCount->SetFillAmount(0);
    if (myButton) myButton->SetInteractable(true);
}

bool ChatButton::IsCounting() const { return Platform::TweenManager::IsTweening(Platform::TweenId(this)); }

void ChatButton::SetMutedState(bool isMute) {
    if (goMute) goMute->SetActive(isMute);
}
