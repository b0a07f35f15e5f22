// Everything that reaches the game from other threads, at once: six threads queue work for the
// main thread (the SDK manager's queue, its async tasks, the stand-ins' executor, the service
// thread), load ads, start downloads and log, while the main thread asks the analytics dependency
// check, the games service and the in-app review, and steps its frames. Each answer must arrive
// exactly once, on the main thread where it touches the game, with what the other thread made
// for it. The thread sanitizer build runs this test: a race anywhere on these paths fails it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/SLogger.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/net/HttpClient.h"
#include "sdk/services/AdsAppFixture.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/ads/RewardedAd.h"
#include "standins/services/AnalyticsService.h"
#include "standins/services/GamesService.h"
#include "standins/services/ReviewManager.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"
#include "support/LocalHttpServer.h"

namespace {

using InHouseSDK::SManager;

class ThreadedCallbacksTest : public AdsAppFixture {
protected:
    void SetUp() override {
        AdsAppFixture::SetUp();
        Platform::StandInSettings::ResetOverrides();
        Platform::StandInSettings::Set("delay.ms", "1");
        Platform::AnalyticsService::Reset();
        Platform::AnalyticsService::SetCheckDelayMs(5);
        Platform::GamesService::Reset();
        // One request per connection: idle keep-alive connections would hold the server's threads.
        server.Server().set_keep_alive_max_count(1);
        server.Server().Get(
            "/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
    }
    void TearDown() override {
        Platform::ServiceWorker::WaitIdle();
        Platform::AnalyticsService::Reset();
        Platform::GamesService::Reset();
        Platform::StandInSettings::ResetOverrides();
        AdsAppFixture::TearDown();
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(ThreadedCallbacksTest, AnswersFromManyThreadsAtOnceEachReachTheMainThreadOnceWithTheirData) {
    Boot(R"({"AdsModel": {"IsOn": 1, "Admob": {"IsOn": 1, )" + std::string(kAdmobIds) +
         R"(}, "BannerOrder": ["admob"], "InterstitialOrder": ["admob"], "RewardVideoOrder": ["admob"], "OpenTime": 0},
             "GameCenter": {"IsOn": 1, "LeaderboardID": "leaderboard_win_ai"}})");
    ASSERT_NE(SManager::Instance().Center(), nullptr) << "the games service is signed in at start";
    Platform::HttpClient http;

    constexpr int kThreads = 6;
    constexpr int kEach = 120;
    constexpr int kLoadsEach = kEach / 5;      // every fifth step loads an ad
    constexpr int kDownloadsEach = kEach / 10; // every tenth step downloads
    constexpr int kWaitedEach = kEach / 20;    // every twentieth async task is waited for

    // Written on the main thread only: a race shows in the thread sanitizer, a wrong thread here.
    std::vector<std::string> queued, tasks, dispatched, served, downloads, adsAnswered;
    int offMain = 0;
    std::atomic<int> loadAnswers{0}, waited{0};
    const auto onMain = [&offMain] {
        if (!Platform::MainThread::IsCurrent()) ++offMain;
    };

    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                const std::string note = std::to_string(t) + ":" + std::to_string(i); // made here, read there
                SManager::RunOnMainThread([&, note] {
                    onMain();
                    queued.push_back(note);
                });
                InHouseSDK::STask task = SManager::EnqueueAsync([&, note] {
                    onMain();
                    tasks.push_back(note);
                });
                if (i % 20 == 0 && task.Wait()) ++waited;
                Platform::MainThreadDispatcher::Post([&, note] {
                    onMain();
                    dispatched.push_back(note);
                });
                Platform::ServiceWorker::Post([&, note] {
                    SManager::RunOnMainThread([&, note] {
                        onMain();
                        served.push_back(note);
                    });
                });
                if (i % 5 == 0) {
                    const auto answered = [&, note](bool) {
                        ++loadAnswers;
                        SManager::RunOnMainThread([&, note] {
                            onMain();
                            adsAnswered.push_back(note);
                        });
                    };
                    if (i % 10 == 0)
                        Platform::InterstitialAd::Load("inter", {},
                                                       [answered](auto ad, auto) { answered(ad != nullptr); });
                    else
                        Platform::RewardedAd::Load("reward", {},
                                                   [answered](auto ad, auto) { answered(ad != nullptr); });
                }
                if (i % 10 == 0) {
                    Platform::HttpRequest request;
                    request.url = server.Url("/ok");
                    request.totalTimeoutMs = 20'000;
                    http.Get(request, [&, note](Platform::HttpResponse response) {
                        SManager::RunOnMainThread([&, note, ok = response.isSuccess] {
                            onMain();
                            if (ok) downloads.push_back(note);
                        });
                    });
                    Platform::AnalyticsService::LogEvent("m_thread_" + std::to_string(t));
                    Platform::Debug::Log("thread " + note);
                    InHouseSDK::SLogger::Log("thread " + note);
                }
            }
        });

    // The main thread's own requests, answered from the stand-ins' threads.
    constexpr int kAsked = 15;
    int checks = 0, scores = 0;
    std::vector<std::shared_ptr<Platform::ReviewOperation<Platform::ReviewInfo>>> reviews;
    Platform::ReviewManager review;
    go = true;
    const int expected = kThreads * kEach;
    const auto done = [&] {
        return static_cast<int>(queued.size()) == expected && static_cast<int>(tasks.size()) == expected &&
               static_cast<int>(dispatched.size()) == expected && static_cast<int>(served.size()) == expected &&
               static_cast<int>(adsAnswered.size()) == kThreads * kLoadsEach &&
               static_cast<int>(downloads.size()) == kThreads * kDownloadsEach && checks == kAsked && scores == kAsked;
    };
    for (int frame = 0; frame < 6000 && !done(); ++frame) {
        if (frame < kAsked) {
            Platform::AnalyticsService::CheckAndFixDependenciesAsync([&](auto) {
                onMain();
                ++checks;
            });
            Platform::GamesService::ReportScore(frame, "leaderboard_win_ai", [&](bool) {
                SManager::RunOnMainThread([&] {
                    onMain();
                    ++scores;
                });
            });
            reviews.push_back(review.RequestReviewFlow());
        }
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_TRUE(done()) << queued.size() << " " << tasks.size() << " " << dispatched.size() << " " << served.size()
                        << " " << adsAnswered.size() << " " << downloads.size() << " " << checks << " " << scores;
    EXPECT_EQ(offMain, 0) << "an answer touched the game off the main thread";
    EXPECT_EQ(loadAnswers, kThreads * kLoadsEach) << "an ad load answered twice";
    EXPECT_EQ(waited, kThreads * kWaitedEach);
    for (const auto& operation : reviews) EXPECT_TRUE(operation->IsDone());
    // Per-thread order holds in the queue: thread t's notes appear in its own order.
    for (int t = 0; t < kThreads; ++t) {
        int last = -1;
        for (const std::string& note : queued)
            if (note.rfind(std::to_string(t) + ":", 0) == 0) {
                const int i = std::stoi(note.substr(note.find(':') + 1));
                EXPECT_GT(i, last) << note;
                last = i;
            }
    }
    http.Stop();
}
