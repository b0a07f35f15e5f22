// The stand-in ads SDK: its start, its threads, the load checks and the full-screen formats.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "standins/ads/AdsFixture.h"
#include "standins/ads/AppOpenAd.h"
#include "standins/ads/FullScreenAdView.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/ads/RewardedAd.h"
#include "standins/ads/SdkWorker.h"

using namespace Platform;

namespace {

// Which thread each callback ran on, by name.
class ThreadLog {
public:
    void Note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back({what, std::this_thread::get_id()});
    }
    std::vector<std::pair<std::string, std::thread::id>> Entries() {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
    bool Has(const std::string& what) {
        for (auto& entry : Entries())
            if (entry.first == what) return true;
        return false;
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> entries;
};

template <class Ad>
std::shared_ptr<Ad> LoadNow(const std::string& unitId, std::optional<AdError>* error = nullptr) {
    std::shared_ptr<Ad> loaded;
    std::atomic<bool> answered{false};
    Ad::Load(unitId, AdRequest{}, [&](std::shared_ptr<Ad> ad, std::optional<AdError> failure) {
        loaded = ad;
        if (error) *error = failure;
        answered = true;
    });
    for (int i = 0; i < 60 && !answered; ++i) Engine::Instance().StepFrame();
    EXPECT_TRUE(answered) << "no answer to the load of " << unitId;
    return loaded;
}

} // namespace

class MobileAdsTest : public AdsFixture {};

TEST_F(MobileAdsTest, EventsArriveOnTheSdkThreadUnlessAskedForTheMainThread) {
    for (bool onMain : {false, true}) {
        SCOPED_TRACE(onMain ? "main-thread option on" : "main-thread option off");
        ResetSdks();
        Change([](AdsSettings& s) { s.startLatency = s.interstitial.latency = 0.1; });
        MobileAds::SetRaiseAdEventsOnMainThread(onMain);
        ThreadLog log;
        std::shared_ptr<InterstitialAd> ad;
        MobileAds::Initialize([&](const auto&) {
            log.Note("started");
            InterstitialAd::Load("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> loaded, auto) {
                log.Note("loaded");
                ad = loaded;
            });
        });
        ASSERT_TRUE(StepUntil([&] { return log.Has("loaded"); }));
        ASSERT_TRUE(ad);
        ad->OnAdFullScreenContentOpened += [&] { log.Note("opened"); };
        ad->OnAdImpressionRecorded += [&] { log.Note("impression"); };
        ad->OnAdPaid += [&](AdValue) { log.Note("paid"); };
        ad->OnAdClicked += [&] { log.Note("clicked"); };
        ad->OnAdFullScreenContentClosed += [&] { log.Note("closed"); };
        ad->Show();
        Step();
        Tap(FullScreenAdView::BODY);
        Tap(FullScreenAdView::CLOSE_BUTTON);
        ASSERT_TRUE(StepUntil([&] { return log.Has("closed"); }));

        const std::thread::id expected = onMain ? std::this_thread::get_id() : MobileAds::Worker().ThreadId();
        std::vector<std::string> seen;
        for (auto& [what, thread] : log.Entries()) {
            seen.push_back(what);
            EXPECT_EQ(thread, expected) << what;
        }
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"started", "loaded", "opened", "impression", "paid", "clicked", "closed"}));
    }
}

TEST_F(MobileAdsTest, LoadFailuresNameTheirCause) {
    std::optional<AdError> error;
    EXPECT_FALSE(LoadNow<InterstitialAd>("unit", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::InternalError) << "a load before the start fails";

    StartSdk();
    struct Case {
        const char* unitId;
        bool fill;
        int code;
    };
    for (const Case& c : {Case{"", true, AdError::InvalidRequest}, Case{" unit ", true, AdError::InvalidRequest},
                          Case{"unit\t", true, AdError::InvalidRequest}, Case{"unit", false, AdError::NoFill}}) {
        SCOPED_TRACE(std::string("unit id '") + c.unitId + "'");
        Change([&](AdsSettings& s) { s.rewarded.fill = c.fill; });
        error.reset();
        EXPECT_FALSE(LoadNow<RewardedAd>(c.unitId, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
    }
    Change([](AdsSettings& s) { s.rewarded.fill = true; });
    EXPECT_TRUE(LoadNow<RewardedAd>("unit"));
}

TEST_F(MobileAdsTest, StartFailuresSettingFailsThatManyStarts) {
    Change([](AdsSettings& s) { s.startFailures = 1; });
    std::vector<bool> answers;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool answered = false;
        MobileAds::Initialize([&](const auto& status) {
            answers.push_back(status.has_value());
            answered = true;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(MobileAds::StartAttempts(), 2);
}

TEST_F(MobileAdsTest, LoadAnswersAfterItsLatency) {
    StartSdk();
    Change([](AdsSettings& s) { s.appOpen.latency = 1.0; });
    bool answered = false;
    AppOpenAd::Load("unit", AdRequest{}, [&](auto, auto) { answered = true; });
    Step(27);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(StepUntil([&] { return answered; }, 6));
}

TEST_F(MobileAdsTest, FullScreenAdShowsOnceOverEverythingAndBlocksTouches) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    StartSdk();
    auto first = LoadNow<InterstitialAd>("first");
    auto second = LoadNow<InterstitialAd>("second");
    ASSERT_TRUE(first && second);
    std::vector<int> failures;
    second->OnAdFullScreenContentFailed += [&](AdError e) { failures.push_back(e.code); };
    first->OnAdFullScreenContentFailed += [&](AdError e) { failures.push_back(e.code); };

    // Something of the game's that must not get the touches meanwhile.
    int gameTaps = 0;
    GameScreen("GameButton", Color::White(), [&] { ++gameTaps; });

    EXPECT_TRUE(first->CanShowAd());
    first->Show();
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_TRUE(FullScreenAd::IsAnyShowing());
    second->Show(); // another is up
    EventSystem::Current().Tap({10, 10});
    Step();
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(failures, std::vector<int>{AdError::AnotherAdShowing});

    Tap(FullScreenAdView::CLOSE_BUTTON);
    EXPECT_FALSE(FullScreenAd::IsAnyShowing());
    first->Show(); // once only
    Step(2);
    EXPECT_EQ(failures, (std::vector<int>{AdError::AnotherAdShowing, AdError::AlreadyShown}));
    EventSystem::Current().Tap({10, 10});
    EXPECT_EQ(gameTaps, 1);

    Change([](AdsSettings& s) { s.interstitial.failShow = true; });
    auto third = LoadNow<InterstitialAd>("third");
    bool failed = false;
    third->OnAdFullScreenContentFailed += [&](AdError) { failed = true; };
    third->Show();
    Step();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(FullScreenAd::IsAnyShowing());
}

TEST_F(MobileAdsTest, RewardedAdRewardsOnlyWhenWatchedToTheEnd) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    StartSdk();
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        auto ad = LoadNow<RewardedAd>("unit");
        ASSERT_TRUE(ad);
        std::vector<std::string> events;
        ad->OnAdFullScreenContentClosed += [&] { events.push_back("closed"); };
        ad->Show([&](Reward reward) { events.push_back("reward " + std::to_string(static_cast<int>(reward.amount))); });
        Step();
        EXPECT_EQ(Find(FullScreenAdView::CLOSE_BUTTON), nullptr) << "no close before the end";
        if (skip) {
            Tap(FullScreenAdView::SKIP_BUTTON);
        } else {
            Engine::Instance().Advance(1.2); // the ad's length
            EXPECT_EQ(Find(FullScreenAdView::SKIP_BUTTON), nullptr);
            Tap(FullScreenAdView::CLOSE_BUTTON);
        }
        Step(2);
        const std::vector<std::string> expected =
            skip ? std::vector<std::string>{"closed"} : std::vector<std::string>{"reward 10", "closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(MobileAdsTest, DestroyedAdRaisesNothingUnlessItIsOnScreen) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    StartSdk();
    auto unseen = LoadNow<InterstitialAd>("unit");
    auto shown = LoadNow<InterstitialAd>("unit");
    int unseenEvents = 0, closes = 0;
    unseen->OnAdFullScreenContentFailed += [&](AdError) { ++unseenEvents; };
    unseen->OnAdFullScreenContentOpened += [&] { ++unseenEvents; };
    shown->OnAdFullScreenContentClosed += [&] { ++closes; };
    unseen->Destroy();
    unseen->Show();
    shown->Show();
    shown->Destroy(); // as an app that reloads while the ad is up
    Tap(FullScreenAdView::CLOSE_BUTTON);
    Step(2);
    EXPECT_EQ(unseenEvents, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(MobileAdsTest, WorkerMovesItsQueueWhenTheClockGoesBack) {
    SdkWorker worker("test");
    SdkWorker::AdvanceAll(100);
    std::atomic<bool> ran{false};
    worker.Post(1, [&] { ran = true; });
    SdkWorker::AdvanceAll(0.5); // the engine was reset: the task still has 1 s to wait
    SdkWorker::AdvanceAll(1.4);
    EXPECT_FALSE(ran);
    SdkWorker::AdvanceAll(1.5);
    EXPECT_TRUE(ran);
}
