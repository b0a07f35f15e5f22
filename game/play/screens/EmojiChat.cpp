#include "game/play/screens/EmojiChat.h"

#include "game/play/screens/GameScreen.h"
#include "game/play/widgets/ChatButton.h"
#include "game/play/widgets/EmojiBoard.h"
#include "game/play/widgets/EmojiBubble.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void EmojiChat::Init() {
    if (::EmojiBoard* picker = screen.EmojiBoard()) picker->Init();
}

void EmojiChat::OpenPicker() {
    if (::EmojiBoard* picker = screen.EmojiBoard()) picker->Show({});
}

void EmojiChat::Show(bool isYou, const std::string& id) {
    if (!isYou || !screen.YouEmoji) return;
    auto* bubble = screen.YouEmoji->GetComponent<EmojiBubble>();
    ChatButton* cooldown = screen.btnYouChat ? screen.btnYouChat->gameObject().GetComponent<ChatButton>() : nullptr;
    if (bubble) bubble->ShowEmoji(id, cooldown);
}

void EmojiChat::Close() {
    if (::EmojiBoard* picker = screen.EmojiBoard()) picker->Hide();
    HideBubbles();
}

void EmojiChat::HideBubbles() {
    for (Platform::GameObject* bubble : {screen.YouEmoji, screen.OppEmoji}) {
        if (!bubble) continue;
        if (auto* pop = bubble->GetComponent<EmojiBubble>())
            pop->Hide();
        else
            bubble->SetActive(false);
    }
}
