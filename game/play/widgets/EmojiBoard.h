#pragma once
// The emoji picker of the match screen: a card of emoji items and a close button.
//
// Not managed by the UI manager: the match screen holds it (pEmojiBoard), calls Init
// once when the screen is created, Show from its chat button and Hide at each match
// set-up. Init makes one item from the pfEmoji template for each emoji of
// GameManager::Config, in order, under the "goContent" child (the root when there is
// none), whose layout places them, and leaves the picker hidden.
//
// While shown the picker listens to REQ_EMOJI and closes on any pick; it unregisters
// itself during that broadcast, after the match screen's own listener (registered
// earlier) has shown the emoji.
//
// Bound at creation: the Button "btnClose" (click, then Hide; sends nothing).
// Template property: "pfEmoji", the resource path of the item template.
#include <memory>

#include "framework/ui/BaseElement.h"

namespace Platform {
class Button;
class GameObject;
class Template;
} // namespace Platform

class ConfigGame;

class EmojiBoard : public BaseElement {
public:
    // Two rows of six tiles of 110 units (55 px on a 540-pixel-wide window, above the
    // 44 px a finger needs) and their margins; the picker covers the match screen's
    // button bar, clear of the board.
    static constexpr float WIDTH = 880;
    static constexpr float HEIGHT = 290;

    std::shared_ptr<const Platform::Template> pfEmoji;
    Platform::Button* btnClose = nullptr;
    // Where the items go.
    Platform::GameObject* goContent = nullptr;

    void Init() override;
    void Show(const Payload& data) override;
    void Hide() override;

    void OnListenEmoji(const Payload& data);
    void OnCloseButton();

    std::string TypeName() const override { return "EmojiBoard"; }

protected:
    void Awake() override;

private:
    void MakeItems(const ConfigGame& config);
};
