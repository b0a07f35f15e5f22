#pragma once
// The cooldown of the person's chat button: after an emoji has been shown the button
// stays disabled for a while, with a draining fill over it.
//
// Children bound at creation: "imgCount" (Image, filled from 1 down to 0 during the
// cooldown) and "goMute" (a mute mark); both start hidden. myButton is the Button of
// the element itself.
//
// The cooldown is one tween sequence tagged with this component. Whenever it ends,
// finished or stopped from outside (the match screen stops every tween at each set-up
// and reset), the button is interactable again and the fill is empty, so a reset in
// the middle of a cooldown never leaves the chat button dead.
#include "platform/core/Component.h"

namespace Platform {
class Button;
class GameObject;
class Image;
} // namespace Platform

class ChatButton : public Platform::Component {
public:
    Platform::GameObject* goMute = nullptr;
    Platform::Image* imgCount = nullptr;
    Platform::Button* myButton = nullptr;

    // Disables the button for `dt` seconds, restarting a cooldown already running.
    void StartCount(float dt);
    // Shows the mute mark exactly when `isMute`.
    void SetMutedState(bool isMute);
    bool IsCounting() const;

    std::string TypeName() const override { return "ChatButton"; }

protected:
    void Awake() override;

private:
    void EndCount();
};
