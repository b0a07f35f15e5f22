#pragma once
// Records named events in the analytics service.
//
// The game calls Record with short names ("two", "ai"); the SDK's classes, which do not know
// this manager, broadcast their names as ANALYTIS_RECORD on the SDK bus, where it listens.
// Every name becomes "m_" + name in lower case, cut to its last 40 characters (never inside a
// multi-byte character). Events are sent only once the service passed its dependency check;
// earlier ones are dropped, not buffered, and after a failed check every event of the run is.
//
// Brought up by GameManager last, after the SDK manager, so the SDK bus and the configuration
// store exist. At its first frame it starts the service (set-up below) and a 240-second
// game-time timer that records "1_time_ok" in the first start of the app, "2_time_ok" later.
// Set-up once the service is ready, in order: collection on, sign-up-method property
// "Google", user id "android", session timeout 30 minutes, the standard login event (as is,
// without "m_"), push-messaging callbacks, the notification permission when missing, and
// "open_" + the app-start count (1, 2, 3; "open_33" from the fourth start on).
#include <map>
#include <string>
#include <vector>

#include "framework/Payload.h"
#include "framework/SSingleton.h"
#include "platform/core/Routine.h"
#include "standins/services/AnalyticsService.h"

class AnalyticManager : public InHouseSDK::SSingleton<AnalyticManager> {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 40;
    static constexpr float SATISFIED_TIME = 240.0f;
    static constexpr const char* PERMISSION_POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";

    void Record(const std::string& v);
    void RecordEvent(const std::string& eventName, const std::vector<Platform::AnalyticsService::Parameter>& values);
    // The n-th selection of an id, n = 1..9, then "_99".
    void RecordSelect(int id);
    void RecordPlay(const std::string& id);

    void InitFirebase();
    void TrackingTime();

    bool IsFirebaseReady() const { return isFirebaseReady; }
    bool IsSatisfiedTime() const { return isSatisfiedTime; }

    // "m_" + name, lower case, its last 40 characters.
    static std::string NormaliseName(const std::string& eventName);

    void OnListen_SDKRecord(const Payload& v);
    void OnListen_ATTFinish(const Payload& v);

protected:
    void OnInited() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUpService();
    void SubscribeMessaging();

    bool isFirebaseReady = false;
    std::map<int, int> selectRecord;
    std::map<std::string, int> playRecord;
    bool isSatisfiedTime = false;
    bool isMessagedInited = false;

    int messageSubscription = 0;
    int tokenSubscription = 0;
    Platform::RoutineHandle timer = 0;
};
