/*
 * Funnels names from direct calls and from the SDK bus through RecordEvent, which normalises them
 * and sends them only while isFirebaseReady is set. Start launches the asynchronous dependency
 * check and the play timer side by side, and a passed check leads to SetUpService, which opens
 * that gate. Messaging can be subscribed by set-up or by the ATT event, in either order, so
 * isMessagedInited tells both of them and OnDestroy whether there are handles to release.
 */
#include "sdk/services/AnalyticManager.h"

#include <algorithm>
#include <exception>

#include "framework/Listener.h"
#include "platform/core/Debug.h"
#include "platform/core/UnicodeText.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"

using InHouseSDK::SListenerManager;
using InHouseSDK::SListenType;
using Platform::AnalyticsService;

// Each registration here has its twin in OnDestroy, built from the same object and method; a
// listener added to one belongs in the other too.
void AnalyticManager::OnInited() {
    SSingleton::OnInited();
    SListenerManager& bus = SListenerManager::Instance();
    bus.Register(SListenType::ANALYTIS_RECORD, Listener::Bind(this, &AnalyticManager::OnListen_SDKRecord));
    bus.Register(SListenType::ADS_ATT_FINISH, Listener::Bind(this, &AnalyticManager::OnListen_ATTFinish));
}

void AnalyticManager::Start() {
    InitFirebase();
    TrackingTime();
}

void AnalyticManager::OnDestroy() {
    SSingleton::OnDestroy();
    // TryInstance, because the bus may already be gone when the manager is destroyed; there is
    // then nothing to unregister from.
    if (SListenerManager* bus = SListenerManager::TryInstance()) {
        bus->Unregister(SListenType::ANALYTIS_RECORD, Listener::Bind(this, &AnalyticManager::OnListen_SDKRecord));
        bus->Unregister(SListenType::ADS_ATT_FINISH, Listener::Bind(this, &AnalyticManager::OnListen_ATTFinish));
    }
    // Whatever subscribed them (set-up or the ATT event), the callbacks go with the manager.
    if (isMessagedInited) {
        AnalyticsService::UnsubscribeMessageReceived(messageSubscription);
        AnalyticsService::UnsubscribeTokenReceived(tokenSubscription);
    }
}

// The answer can arrive after the manager is destroyed, so the callback holds an ObjectRef and
// gives up when it yields null. Any status but Available leaves isFirebaseReady false.
void AnalyticManager::InitFirebase() {
    Platform::ObjectRef<AnalyticManager> self = this;
    AnalyticsService::CheckAndFixDependenciesAsync([self](AnalyticsService::DependencyStatus status) {
        AnalyticManager* manager = self.Get();
        if (!manager || status != AnalyticsService::DependencyStatus::Available) return;
        manager->SetUpService();
    });
}

void AnalyticManager::SetUpService() {
    // Set before the Record at the end of this method, which would otherwise drop the "open_"
    // event.
    isFirebaseReady = true;
    AnalyticsService::SetAnalyticsCollectionEnabled(true);
    AnalyticsService::SetUserProperty(AnalyticsService::UserPropertySignUpMethod, "Google");
    AnalyticsService::SetUserId("android");
    AnalyticsService::SetSessionTimeoutDuration(30LL * 60 * 1000);
    AnalyticsService::LogEvent(AnalyticsService::EventLogin);
    SubscribeMessaging();
    if (!AnalyticsService::HasUserAuthorizedPermission(PERMISSION_POST_NOTIFICATIONS))
        AnalyticsService::RequestUserPermission(PERMISSION_POST_NOTIFICATIONS);
    const int count = InHouseSDK::SDataManager::GetOpenAppCount();
    // No lower bound is applied here, unlike in TrackingTime: a count of 0 would give "open_0".
    Record(count > 3 ? "open_33" : "open_" + std::to_string(count));
}

void AnalyticManager::SubscribeMessaging() {
    // A second subscription (the ATT event after set-up) replaces the first instead of doubling it.
    if (isMessagedInited) {
        AnalyticsService::UnsubscribeMessageReceived(messageSubscription);
        AnalyticsService::UnsubscribeTokenReceived(tokenSubscription);
    }
    // The handlers ignore what they receive; only the handles matter, for the later unsubscribing.
    messageSubscription = AnalyticsService::SubscribeMessageReceived([](const std::string&) {});
    tokenSubscription = AnalyticsService::SubscribeTokenReceived([](const std::string&) {});
    isMessagedInited = true;
}

// Calling it again stops a running timer and starts the full wait over. The count is clamped and
// captured now, so 0 or 1 gives "1_time_ok" and 7 gives "2_time_ok", whatever the count is when
// the timer fires.
void AnalyticManager::TrackingTime() {
    const int count = std::clamp(InHouseSDK::SDataManager::GetOpenAppCount(), 1, 2);
    isSatisfiedTime = false;
    if (timer) StopRoutine(timer);
    timer = Invoke(SATISFIED_TIME, [this, count] {
        // Clears the handle first, so a later TrackingTime does not try to stop a routine that has
        // already fired.
        timer = 0;
        isSatisfiedTime = true;
        Record(std::to_string(count) + "_time_ok");
    });
}

std::string AnalyticManager::NormaliseName(const std::string& eventName) {
    const std::string name = Platform::UnicodeText::ToLowerAscii("m_" + eventName);
    // The prefix is added before the cut, so a long name loses its front: 45 characters become 47
    // with "m_", and the last 40 drop the prefix and the first five. Counters at the end survive.
    return Platform::UnicodeText::LastCharacters(name, MAX_NAME_LENGTH);
}

void AnalyticManager::Record(const std::string& v) { RecordEvent(v, {}); }

void AnalyticManager::RecordEvent(const std::string& eventName,
                                  const std::vector<AnalyticsService::Parameter>& values) {
    // Failures are logged and swallowed here, so a throwing analytics call does not interrupt the
    // game code that recorded the event.
    try {
        const std::string name = NormaliseName(eventName);
        if (isFirebaseReady) AnalyticsService::LogEvent(name, values);
    } catch (const std::exception& e) {
        Platform::Debug::Log(std::string(" ex ==== ") + e.what());
    } catch (...) {
        Platform::Debug::Log(" ex ==== unknown failure");
    }
}

void AnalyticManager::RecordSelect(int id) {
    // A new id starts at 0 in the map, so its first selection gives 1. For id 7 the names run
    // "select_7_1" to "select_7_9", then "select_7_99" from the tenth on. The count rises even
    // while events are being dropped.
    const int n = ++selectRecord[id];
    Record("select_" + std::to_string(id) + "_" + (n >= 10 ? std::string("99") : std::to_string(n)));
}

void AnalyticManager::RecordPlay(const std::string& id) {
    const int n = ++playRecord[id];
    Record("play_" + id + "_" + (n >= 10 ? std::string("99") : std::to_string(n)));
}

void AnalyticManager::OnListen_SDKRecord(const Payload& v) {
    // A payload without a string, or with an empty one, is ignored; an empty name would otherwise
    // be sent as a bare "m_".
    if (const std::string* name = v.As<std::string>(); name && !name->empty()) RecordEvent(*name, {});
}

// Does not wait for isFirebaseReady; if it comes first, SetUpService later replaces its
// subscriptions.
void AnalyticManager::OnListen_ATTFinish(const Payload&) { SubscribeMessaging(); }
