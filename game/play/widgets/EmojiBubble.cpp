#include "game/play/widgets/EmojiBubble.h"

#include "framework/AudioManager.h"
#include "game/play/data/ConfigGame.h"
#include "game/play/root/GameManager.h"
#include "game/play/widgets/ChatButton.h"
#include "game/play/widgets/EmojiItem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

bool EmojiBubble::ShowEmoji(const std::string& id, ChatButton* cooldown) {
    const ConfigGame* config = GameManager::Instance().Config;
    const EmojiItemSO* emoji = config ? config->FindEmoji(id) : nullptr;
    if (!emoji) return false;
    if (cooldown) cooldown->StartCount(TIME_COOLDOWN);
    if (emoji->IsSound) AudioManager::Instance().PlaySound(emoji->Sound);
    Pop(*emoji);
    return true;
}

void EmojiBubble::Pop(const EmojiItemSO& emoji) {
    Platform::GameObject& bubble = gameObject();
    bubble.Rect().SetLocalPosition({0, 0, 0});
    bubble.Rect().localScale = {SCALE_START, SCALE_START, SCALE_START};
    bubble.SetActive(true);
    if (auto* item = bubble.GetComponent<EmojiItem>()) item->Init(emoji, false);

    const float y = bubble.Rect().Position().y;
    // RISE is in UI units, and world units are screen pixels: on a canvas scaled below 1 a
    // rise of RISE pixels would carry the grown bubble over the score label.
    float unit = 1;
    if (const Platform::GameObject* home = bubble.Parent()) {
        const float scaled = home->Rect().LocalToWorld({0, 1}).y - home->Rect().LocalToWorld({0, 0}).y;
        if (scaled > 0) unit = scaled;
    }
    const auto middle = static_cast<float>(Platform::Screen::Width() / 2);
    Platform::TweenManager::Kill(Platform::TweenId(bubble));
    const Platform::ObjectRef<Platform::GameObject> target(&bubble);
    Platform::Sequence pop = Platform::Sequence::Create();
    pop.Append(Platform::DOMove(&bubble, {middle, y + RISE * unit, 0}, TIME_MOVE));
    pop.Join(Platform::DOScale(&bubble, SCALE_END, TIME_SCALE));
    pop.AppendInterval(TIME_STAY);
    pop.AppendCallback([target] {
        if (Platform::GameObject* shown = target.Get()) shown->SetActive(false);
    });
    pop.SetId(Platform::TweenId(bubble));
}

void EmojiBubble::Hide() {
    Platform::TweenManager::Kill(Platform::TweenId(gameObject()));
    gameObject().SetActive(false);
}
