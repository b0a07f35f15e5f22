/*
 * Draws up a reminder plan whenever the app goes to the background and writes it to the debug log.
 * Init borrows the configuration's list, Start subscribes to focus changes, and each pause then
 * shuffles that list and rebuilds lastPlan from its head. Until an Init succeeds the list pointer
 * stays null and a pause plans nothing.
 */
#include "sdk/services/SPushNotification.h"

#include "platform/core/AppFocus.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SUtil.h"

namespace InHouseSDK {

void SPushNotification::Init(PushNotiModel* model) {
    if (!model || model->Packpages.empty()) return;
    SManager* sdk = SManager::TryInstance();
    SDataModel* data = sdk ? sdk->Data() : nullptr;
    if (!data) return;
    // Points into the caller's model, so the model must outlive this component's use of the list.
    packpages = &model->Packpages;
    channelID += data->App.GameID;
}

void SPushNotification::Start() {
    isInited = true;
    // The callback holds this reference and tests Get() on each call, so it never relies on a bare
    // this pointer.
    Platform::ObjectRef<SPushNotification> self(this);
    focusListener = Platform::AppFocus::Subscribe([self](bool inBackground) {
        if (SPushNotification* alive = self.Get(); alive && inBackground) alive->ScheduleNotification();
    });
}

void SPushNotification::OnDestroy() {
    if (focusListener) Platform::AppFocus::Unsubscribe(focusListener);
    focusListener = 0;
}

void SPushNotification::ScheduleNotification() {
    if (!packpages || packpages->empty()) return;
    SUtil::Shuffle(*packpages);
    lastPlan.clear();
    // The MAX_PLANNED bound also keeps days[i] in range. Index 0 gives 2 * 24 = 48 hours and index
    // 3 gives 120; a list of two stops after 48 and 72.
    for (int i = 0; i < static_cast<int>(packpages->size()) && i < MAX_PLANNED; ++i) {
        const PushNotiItemModel& item = (*packpages)[static_cast<std::size_t>(i)];
        Planned planned{item.Title, item.Content, days[static_cast<std::size_t>(i)] * 24,
                        "icon_" + std::to_string(Platform::Random::Range(0, 3))};
        // Logged before the push below, which moves the strings out of planned.
        Platform::Debug::Log("Reminder planned on " + channelID + " in " + std::to_string(planned.delayHours) + " h (" +
                             planned.smallIcon + "): " + planned.title + " - " + planned.content);
        lastPlan.push_back(std::move(planned));
    }
}

void SPushNotification::SendNotification(int index, const std::string& title, const std::string& text,
                                         double timeDelayFromNowMinutes, const std::string& smallIcon,
                                         const std::string& largeIcon, const std::string& customData) {
    (void)largeIcon;
    (void)customData;
    Platform::Debug::Log("Reminder " + std::to_string(index) +
                         " not posted (no notification service on the desktop): " + title + " - " + text + " in " +
                         std::to_string(timeDelayFromNowMinutes) + " min, " + smallIcon);
}

} // namespace InHouseSDK
