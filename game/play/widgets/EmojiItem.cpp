#include "game/play/widgets/EmojiItem.h"

#include "framework/AudioManager.h"
#include "framework/ListenerManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"

void EmojiItem::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    imgIcon = &Platform::Bind<Platform::Image>(gameObject(), "imgIcon", path);
    imgSound = &Platform::Bind<Platform::Image>(gameObject(), "imgSound", path);
    myButton = gameObject().GetComponent<Platform::Button>();
    if (!myButton) myButton = gameObject().AddComponent<Platform::Button>();
    myButton->onClick.AddListener([this] { OnClickedButton(); });
}

void EmojiItem::Init(const EmojiItemSO& value, bool isInteract) {
    data = value;
    if (imgIcon) imgIcon->sprite = value.Tex;
    if (imgSound) imgSound->gameObject().SetActive(value.IsSound);
    if (myButton) myButton->SetInteractable(isInteract);
}

void EmojiItem::OnClickedButton() {
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
    if (!data) return;
    ListenerManager::Instance().Broadcast(ListenType::REQ_EMOJI, data->Id);
}
