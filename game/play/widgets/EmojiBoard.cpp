#include "game/play/widgets/EmojiBoard.h"

#include "framework/AudioManager.h"
#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "game/play/data/ConfigGame.h"
#include "game/play/root/GameManager.h"
#include "game/play/widgets/EmojiItem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateBinding.h"

void EmojiBoard::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    btnClose = &Platform::BindButton(gameObject(), "btnClose", path, [this] { OnCloseButton(); });
    goContent = gameObject().FindChild("goContent");
    if (!goContent) goContent = &gameObject();
}

// Unlike the managed elements the picker keeps its own size instead of filling the
// screen, so it skips the base set-up, which stretches the element over its parent.
void EmojiBoard::Init() {
    canvasGroup = gameObject().GetComponent<Platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<Platform::CanvasGroup>();
    Rect().SetSize({WIDTH, HEIGHT});
    Rect().anchoredPosition = {0, 0};

    const ConfigGame* config = GameManager::Instance().Config;
    if (!config)
        Platform::Debug::LogWarning("EmojiBoard: GameManager has no Config; the picker stays empty");
    else if (!pfEmoji)
        Platform::Debug::LogError("EmojiBoard: no item template (pfEmoji); the picker stays empty");
    else
        MakeItems(*config);
    // Starts hidden, like every element, until the chat button shows it.
    Hide();
}

void EmojiBoard::MakeItems(const ConfigGame& config) {
    for (const EmojiItemSO& emoji : config.Emoji.Emojis) {
        Platform::GameObject* made = pfEmoji->Instantiate(goContent);
        if (!made) continue;
        // Named after the emoji, so automation and logs can tell the items apart.
        made->SetName("EmojiItem_" + emoji.Id);
        made->Rect().localScale = {1, 1, 1};
        made->Rect().SetLocalPosition({0, 0, 0});
        if (auto* item = made->GetComponent<EmojiItem>()) item->Init(emoji, true);
    }
}

void EmojiBoard::Show(const Payload& data) {
    BaseElement::Show(data);
    ListenerManager::Instance().Register(ListenType::REQ_EMOJI, Listener::Bind(this, &EmojiBoard::OnListenEmoji));
}

void EmojiBoard::Hide() {
    BaseElement::Hide();
    if (ListenerManager* bus = ListenerManager::TryInstance())
        bus->Unregister(ListenType::REQ_EMOJI, Listener::Bind(this, &EmojiBoard::OnListenEmoji));
}

void EmojiBoard::OnListenEmoji(const Payload&) { Hide(); }

void EmojiBoard::OnCloseButton() {
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
    Hide();
}
