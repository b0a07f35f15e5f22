#include "sdk/services/AnalyticManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/UnicodeText.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/SListenerManager.h"
#include "standins/services/AnalyticsService.h"

using Platform::AnalyticsService;

namespace {

class AnalyticManagerTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The service and the dispatcher are static, so what an earlier test left is cleared here
        // and again in TearDown. The settings below come after the reset so that it cannot undo
        // them.
        AnalyticsService::Reset();
        Platform::MainThreadDispatcher::Clear();
        AnalyticsService::SetCheckDelayMs(1);
        AnalyticsService::SetGrantPermissions(true);
    }
    void TearDown() override {
        AnalyticsService::Reset();
        Platform::MainThreadDispatcher::Clear();
        SdkFixture::TearDown();
    }

    // One start of the app as far as analytics sees it: the store counts the start, the bus
    // exists, the manager comes up and runs its first frame.
    static AnalyticManager& StartApp() {
        // The order matters: the start must be counted before the manager picks its m_open name,
        // and the bus must exist before the manager can listen on it.
        StartStore();
        InHouseSDK::SListenerManager::Instance().Init(false);
        AnalyticManager* manager = &AnalyticManager::Instance();
        manager->Init(false);
        Step();
        return *manager;
    }
    static void Restart() {
        // The preferences survive the restart, so the start count goes on from the last run, as in
        // m_open_1 followed by m_open_2.
        Fresh();
        Platform::PlayerPrefs::Reopen();
    }
    // Frames with a short real pause until the service answered.
    static bool WaitReady(const AnalyticManager& manager) {
        // The answer needs real time to arrive and a frame to be taken in, so the loop does both.
        // It gives up after 2000 rounds of at least 1 ms, and callers assert the result.
        for (int i = 0; i < 2000 && !manager.IsFirebaseReady(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return manager.IsFirebaseReady();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Instance().StepFrame();
    }
    static std::vector<std::string> Logged() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsService::ReadEventLog()) names.push_back(e.name);
        return names;
    }
};

} // namespace

TEST(AnalyticNames, AreLowerCasePrefixedAndKeepTheirLastFortyCharacters) {
    const std::string fortyTwo(42, 'a'); // "m_" + 42 = 44 characters
    struct Case {
        std::string in;
        std::string out;
    };
    // The limit applies after the prefix and keeps the end, so a long name loses its "m_" first.
    // In the last row "m_x" and 42 a's make 45 characters; dropping the first 5 takes "m_x" and
    // two a's and leaves 40.
    const Case cases[] = {
        {"two", "m_two"},
        {"ads_in_AdMob", "m_ads_in_admob"},
        {std::string(38, 'b'), "m_" + std::string(38, 'b')}, // exactly 40: whole
        {std::string(43, 'c'), std::string(40, 'c')},        // 45: the front goes
        {"x" + fortyTwo, std::string(40, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyticManager::NormaliseName(c.in), c.out) << c.in;
    // Multi-byte characters count as characters and are never cut.
    std::string vietnamese;
    // The letter takes two bytes in UTF-8, so a limit counted in bytes would keep only 20 of them.
    // With the prefix there are 47 characters, and the first 7 go: "m_" and five letters.
    for (int i = 0; i < 45; ++i) vietnamese += "ư";
    const std::string normalised = AnalyticManager::NormaliseName(vietnamese);
    EXPECT_EQ(Platform::UnicodeText::Length(normalised), 40u);
    EXPECT_EQ(normalised, Platform::UnicodeText::LastCharacters(vietnamese, 40));
}

TEST_F(AnalyticManagerTest, SetUpRunsInOrderAndAnEarlyEventIsLost) {
    AnalyticManager& analytics = StartApp();
    // The manager has run its first frame but the service has not answered, so the event is
    // dropped and not kept for later.
    analytics.Record("too_early");
    ASSERT_TRUE(WaitReady(analytics));
    analytics.Record("two");
    InHouseSDK::SListenerManager::Instance().Broadcast(InHouseSDK::SListenType::ANALYTIS_RECORD,
                                                       Payload("ads_in_AdMob"));
    // An empty name is ignored; otherwise the log would hold a bare "m_".
    InHouseSDK::SListenerManager::Instance().Broadcast(InHouseSDK::SListenType::ANALYTIS_RECORD, Payload(""));
    EXPECT_EQ(Logged(), (std::vector<std::string>{"login", "m_open_1", "m_two", "m_ads_in_admob"}));
    const auto session = AnalyticsService::CurrentSession();
    EXPECT_TRUE(session.collectionEnabled);
    ASSERT_EQ(session.userProperties.size(), 1u);
    EXPECT_EQ(session.userProperties[0], (std::pair<std::string, std::string>{"sign_up_method", "Google"}));
    EXPECT_EQ(session.userId, "android");
    EXPECT_EQ(session.sessionTimeoutMs, 30 * 60 * 1000);
    EXPECT_EQ(session.permissionRequests, (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
    EXPECT_EQ(AnalyticsService::MessagingSubscriptions(), 2);
}

TEST_F(AnalyticManagerTest, OpenAndTimeEventsFollowTheStartCount) {
    struct Start {
        const char* open;
        const char* time;
    };
    // The rows are starts 1 to 4, made in turn by the loop. The open event follows the count up to
    // 3 and turns into 33 on the fourth start, while the time event tells only the first start
    // from the later ones.
    const Start starts[] = {{"m_open_1", "m_1_time_ok"},
                            {"m_open_2", "m_2_time_ok"},
                            {"m_open_3", "m_2_time_ok"},
                            {"m_open_33", "m_2_time_ok"}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.open);
        // The log is a file that Restart leaves in place; without the deletion each row would also
        // see the events of the rows before it.
        Platform::FileSystem::Delete(AnalyticsService::EventLogPath());
        AnalyticManager& analytics = StartApp();
        ASSERT_TRUE(WaitReady(analytics));
        EXPECT_FALSE(analytics.IsSatisfiedTime());
        // Play time is engine time, so it can be advanced without waiting: 239 s is too little and
        // 240.5 s is enough. The time event appears in the log once.
        Platform::Engine::Instance().Advance(239.0);
        EXPECT_FALSE(analytics.IsSatisfiedTime());
        Platform::Engine::Instance().Advance(1.5);
        EXPECT_TRUE(analytics.IsSatisfiedTime());
        EXPECT_EQ(Logged(), (std::vector<std::string>{"login", s.open, s.time}));
        Restart();
    }
}

TEST_F(AnalyticManagerTest, SelectionsAreCountedUpToNineThenNinetyNine) {
    AnalyticManager& analytics = StartApp();
    ASSERT_TRUE(WaitReady(analytics));
    // Eleven calls give the numbers 1 to 9 and then 99 twice. The play event still starts at 1, so
    // each kind keeps its own count.
    for (int i = 0; i < 11; ++i) analytics.RecordSelect(5);
    analytics.RecordPlay("ai");
    std::vector<std::string> expected{"login", "m_open_1"};
    for (int n = 1; n <= 9; ++n) expected.push_back("m_select_5_" + std::to_string(n));
    expected.insert(expected.end(), {"m_select_5_99", "m_select_5_99", "m_play_ai_1"});
    EXPECT_EQ(Logged(), expected);
}

TEST_F(AnalyticManagerTest, AFailedCheckDropsEveryEventOfTheRun) {
    AnalyticsService::SetFailDependencyCheck(true);
    AnalyticManager& analytics = StartApp();
    // WaitReady would go through all its 2000 rounds here. Fifty rounds of at least 1 ms are
    // enough to outlast the check delay of 1 ms.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    analytics.Record("two");
    EXPECT_FALSE(analytics.IsFirebaseReady());
    // Even "login" is missing, so a failed check stops the manager's own opening events as well as
    // those recorded later.
    EXPECT_TRUE(Logged().empty());
}

TEST_F(AnalyticManagerTest, ItLeavesTheBusAndTheMessagingWhenDestroyed) {
    AnalyticManager& analytics = StartApp();
    ASSERT_TRUE(WaitReady(analytics));
    InHouseSDK::SListenerManager::Instance().Broadcast(InHouseSDK::SListenType::ADS_ATT_FINISH, Payload());
    EXPECT_EQ(AnalyticsService::MessagingSubscriptions(), 2); // replaced, not doubled
    // The object goes at once and not at the end of a frame, so the next line can already check
    // the result. The reference `analytics` must not be used from here on.
    Platform::GameObject::DestroyImmediate(&analytics.gameObject());
    EXPECT_EQ(AnalyticsService::MessagingSubscriptions(), 0);
    // A listener left on the bus would still be called for the destroyed manager; the unchanged
    // log shows that it was removed.
    InHouseSDK::SListenerManager::Instance().Broadcast(InHouseSDK::SListenType::ANALYTIS_RECORD, Payload("late"));
    EXPECT_EQ(Logged(), (std::vector<std::string>{"login", "m_open_1"}));
}
