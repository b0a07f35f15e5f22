#pragma once
// What a shown interstitial, rewarded or app-open test ad draws: a card over the whole
// screen, above everything else, that takes every touch until it is closed. It is
// clearly marked as a test ad and has a close button ("btnAdClose"); a tap on its body
// counts as a click. A rewarded ad counts down its length in real time with a skip
// button ("btnAdSkip", closes without a reward); at the end it grants the reward and
// only the close button is left. Main thread; the object destroys itself when closed.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "standins/ads/AdFormat.h"

namespace Platform {

class GameObject;
class Text;

class FullScreenAdView : public Component {
public:
    static constexpr const char* OBJECT_NAME = "TestFullScreenAd";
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
    static FullScreenAdView* Open(Content content);

    // Ends the ad as its close button does (automation, tests).
    void Close();
    bool IsClosed() const { return closed; }
    bool RewardGranted() const { return rewarded; }
    std::string TypeName() const override { return "FullScreenAdView"; }

protected:
    void Update() override;

private:
    void Build();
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
