#pragma once
// A button usable once per waiting period (a video for a reward, say).
//
// Available: the "imgVideo" child shows, the "lblTime" child is hidden, the button is
// interactable. Waiting: lblTime shows the time left as "HH:MM:SS" (days not shown),
// counting down once a second, imgVideo is hidden and the button is not interactable.
// The moment the wait started is stored through DataManager::SetTimeButton(CacheName),
// so the wait goes on across screens and restarts; every enabling recomputes the time
// left from it, and the countdown pauses while the element is inactive.
//
// The button becomes available when one second or less is left, as the label would
// read 00:00:01. A BackTime of 0 makes it always available; a stored moment in the
// future (clock set back) makes a longer wait that runs down as usual.
//
// Template properties: "CacheName" (string), "BackTime" (minutes), "OnClickedButton"
// (a list of this component's actions to run on a tap; the only one is "ActiveWait").
#include <chrono>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UIEvent.h"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

class TimeButton : public Platform::Component {
public:
    Platform::Image* imgVideo = nullptr;
    Platform::Text* lblTime = nullptr;
    std::string CacheName;
    // Minutes.
    std::int32_t BackTime = 0;
    // Run on a tap; may be empty.
    Platform::UIEvent<> OnClickedButton;
    bool IsCounter = false;
    // Time left.
    std::chrono::seconds cacheTime{0};
    // Seconds gathered towards the next one-second step.
    float counter = 0;
    Platform::Button* myButton = nullptr;

    // Stores the current moment under CacheName and starts waiting.
    void ActiveWait();
    // Waiting or available, from the stored moment and the local clock.
    void SetState();

    // "{hours:D2}:{minutes:D2}:{seconds:D2}" of the span; whole days are not shown.
    static std::string ConvertTime(std::chrono::seconds time);

    std::string TypeName() const override { return "TimeButton"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetAvailable();
};
