#pragma once
// The match screen's side of the emoji chat. The person's chat button opens the picker (the
// screen's EmojiBoard); a pick, which reaches the screen as REQ_EMOJI, shows in the person's
// bubble (YouEmoji's EmojiBubble), which also starts the chat button's cooldown (its
// ChatButton). The opponent's side is inert in both modes: its button only clicks and no
// emoji shows in its bubble (OppEmoji). Every one of these children may be absent.
//
// A part of its screen, made with it: it uses the screen's bound children as they are.
#include <string>

class GameScreen;

class EmojiChat {
public:
    explicit EmojiChat(GameScreen& screen) : screen(screen) {}
    EmojiChat(const EmojiChat&) = delete;
    EmojiChat& operator=(const EmojiChat&) = delete;

    // Makes the picker's items, once, when the screen is created.
    void Init();
    void OpenPicker();
    // Shows emoji `id` in the person's bubble (isYou); nothing for the opponent's side.
    void Show(bool isYou, const std::string& id);
    // Hides the picker and both bubbles (at each match set-up).
    void Close();
    // Stops and hides both bubbles.
    void HideBubbles();

private:
    GameScreen& screen;
};
