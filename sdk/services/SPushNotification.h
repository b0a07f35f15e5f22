#pragma once
// The reminder notifications of the configuration (PushNoti) and the plan drawn up each time
// the app goes to the background: the reminders shuffled in place, the first four planned
// 2, 3, 4 and 5 days later, each with a random small icon "icon_0".."icon_2".
//
// Added by SManager when the configuration's PushNoti block is on, and given that block
// (Init). Posting to the operating system is not part of the system: SendNotification and
// CleanNotify post nothing; on the desktop the plan and the requests are written to the
// debug log. The app-focus source (Platform::AppFocus) says when the app is paused.
// Main thread only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sdk/core/config/PushNotiModel.h"

namespace InHouseSDK {

class SPushNotification : public Platform::Component {
public:
    static constexpr const char* CHANNEL_PREFIX = "inhousesdk_notify_";
    static constexpr int MAX_PLANNED = 4;

    // One reminder of the plan.
    struct Planned {
        std::string title;
        std::string content;
        int delayHours = 0;
        std::string smallIcon;
    };

    bool IsTest = false;
    std::string channelID = CHANNEL_PREFIX;
    // The configuration's own list (not a copy), or nullptr.
    std::vector<PushNotiItemModel>* packpages = nullptr;
    bool isInited = false;
    std::array<int, MAX_PLANNED> days{2, 3, 4, 5};

    // Takes the block's reminders when it has any and a configuration is loaded; the channel
    // id gains the game id.
    void Init(PushNotiModel* model);
    void Register() { isInited = true; }
    // Shuffles the reminders and plans the first four; run when the app is paused.
    void ScheduleNotification();
    // Posts nothing (logged on the desktop).
    void SendNotification(int index, const std::string& title, const std::string& text, double timeDelayFromNowMinutes,
                          const std::string& smallIcon, const std::string& largeIcon, const std::string& customData);
    void CleanNotify() {}
    // The app is never treated as opened from a reminder.
    std::optional<std::string> IsOpenFromNotify() const { return std::nullopt; }

    // The plan drawn at the last pause.
    const std::vector<Planned>& LastPlan() const { return lastPlan; }

    std::string TypeName() const override { return "InHouseSDK.SPushNotification"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Planned> lastPlan;
    int focusListener = 0;
};

} // namespace InHouseSDK
