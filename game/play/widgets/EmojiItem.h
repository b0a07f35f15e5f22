#pragma once
// One emoji on screen: an item of the emoji picker, or the content of a speech bubble.
//
// Children bound at creation: "imgIcon" (Image, the picture) and "imgSound" (Image,
// a small sound mark). The element's own Button is remembered in myButton (one is
// added when the template has none); a tap plays the click and asks for the emoji
// with REQ_EMOJI on the game bus. Bubbles are initialised not interactable, so they
// send nothing.
#include <optional>

#include "game/play/data/EmojiItemSO.h"
#include "platform/core/Component.h"

namespace Platform {
class Button;
class Image;
} // namespace Platform

class EmojiItem : public Platform::Component {
public:
    Platform::Image* imgIcon = nullptr;
    Platform::Image* imgSound = nullptr;
    // The emoji shown; empty until Init.
    std::optional<EmojiItemSO> data;
    Platform::Button* myButton = nullptr;

    // Shows `value`'s whole picture, the sound mark exactly when it has a sound, and
    // sets whether the item can be tapped.
    void Init(const EmojiItemSO& value, bool isInteract);
    void OnClickedButton();

    std::string TypeName() const override { return "EmojiItem"; }

protected:
    void Awake() override;
};
