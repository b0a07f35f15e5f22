#pragma once
// A speech bubble that pops an emoji for a few seconds: the display half of the emoji
// chat. It sits beside an EmojiItem on the bubble object (Prefabs/UI/EmojiBubbleYou,
// Prefabs/UI/EmojiBubbleOpp); the bubble's home is (0, 0, 0) in its parent, so the
// parent object marks where the bubble starts.
//
// The match screen's ShowEmoji(isYou, id) comes down to, for the person's side:
//   youBubble->ShowEmoji(id, btnYouChat's ChatButton);
// which finds the emoji in GameManager::Config, starts the 4 s cooldown, plays the
// emoji's sound when it has one and pops the bubble. An unknown id does nothing.
//
// The pop is one tween sequence tagged with the bubble's object: it rises to the
// middle of the screen, 80 UI units up, in 1.5 s while growing from 0.4 to 1.3 in 2 s,
// and the bubble hides 0.5 s later, 2.5 s after the start.
#include <string>

#include "platform/core/Component.h"

class ChatButton;
class EmojiItemSO;

class EmojiBubble : public Platform::Component {
public:
    static constexpr float TIME_COOLDOWN = 4.0f;
    static constexpr float SCALE_START = 0.4f;
    static constexpr float SCALE_END = 1.3f;
    static constexpr float TIME_MOVE = 1.5f;
    static constexpr float TIME_SCALE = 2.0f;
    static constexpr float TIME_STAY = 0.5f;
    // How far the bubble rises above its home.
    static constexpr float RISE = 80.0f; // UI units (pixels on a canvas of scale 1)

    // Shows the emoji `id` of GameManager::Config in this bubble and starts `cooldown`
    // (may be null). Returns false, changing nothing, when the id is not configured.
    bool ShowEmoji(const std::string& id, ChatButton* cooldown);
    // The pop itself, restarting one in progress from the home position.
    void Pop(const EmojiItemSO& emoji);
    // Stops the pop and hides the bubble.
    void Hide();

    std::string TypeName() const override { return "EmojiBubble"; }
};
