#pragma once
// What a shown interstitial, rewarded or app-open test ad draws: a card over the whole
// screen, above everything else, that takes every touch until it is closed. It is
// clearly marked as a test ad and has a close button ("btnAdClose"); a tap on its body
// counts as a click. A rewarded ad counts down its length in real time with a skip
// button ("btnAdSkip", closes without a reward); at the end it grants the reward and
// only the close button is left. Built from the template "Platform/TestFullScreenAd"
// (interstitial and rewarded; the countdown and the skip button wait inactive in it) or
// "Platform/TestAppOpenAd" (a "Continue to app" close button at the bottom); the root of
// both is "TestFullScreenAd". Main thread; the object destroys itself when closed.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "standins/ads/AdFormat.h"

namespace Platform {

class GameObject;
class Text;

class FullScreenAdView : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/TestFullScreenAd";
    static constexpr const char* APP_OPEN_TEMPLATE_PATH = "Platform/TestAppOpenAd";
    static constexpr const char* CLOSE_BUTTON = "btnAdClose";
    static constexpr const char* SKIP_BUTTON = "btnAdSkip";
    static constexpr const char* BODY = "AdBody";

    // What the ad shows and whom it tells about clicks, the reward and the close.
    struct Content {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        bool testDevice = false;
        double rewardLength = 5; // rewarded only: seconds to watch
        std::function<void()> onClick;
        std::function<void()> onReward; // rewarded only: watched to the end
        std::function<void()> onClose;  // closed, with or without the reward
    };
    // The ad on screen; nullptr when its template or a child it needs is missing (logged).
    static FullScreenAdView* Open(Content content);

    // Ends the ad as its close button does (automation, tests).
    void Close();
    bool IsClosed() const { return closed; }
    bool RewardGranted() const { return rewarded; }
    std::string TypeName() const override { return "FullScreenAdView"; }

protected:
    void Update() override;

private:
    // Finds the template's children, fills in the texts and wires the buttons; false when one
    // it needs is missing.
    bool Bind();
    void ShowRemaining();
    void FinishCountdown();

    Content content;
    double remaining = 0;
    bool rewarded = false;
    bool closed = false;
    GameObject* closeButton = nullptr;
    GameObject* skipButton = nullptr;
    Text* countdown = nullptr;
};

} // namespace Platform
