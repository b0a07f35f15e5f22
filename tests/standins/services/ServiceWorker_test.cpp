#include "standins/services/ServiceWorker.h"

#include <atomic>
#include <memory>

#include "StandInFixture.h"

using namespace Platform;

namespace {

using ServiceWorkerTest = StandInFixture;

// The answer delay is counted in the engine's time, frame by frame, so a headless run sees an
// answer at the same frame however fast or busy the machine is: neither sooner (a run that
// steps frames faster than real time) nor later.
TEST_F(ServiceWorkerTest, AnAnswerArrivesAtTheFrameItsDelayEndsOnTheEnginesClock) {
    StandInSettings::Set("delay.ms", "1000");
    // Shared with the answer, so an answer that came late can never write into a finished test.
    struct Seen {
        std::atomic<int> answeredAtFrame{-1};
        std::atomic<bool> onWorker{false};
        std::atomic<int> frame{0};
    };
    auto seen = std::make_shared<Seen>();
    ServiceWorker::Post([seen] {
        seen->answeredAtFrame = seen->frame.load();
        seen->onWorker = ServiceWorker::IsWorkerThread();
    });
    for (; seen->frame < 29; ++seen->frame) Step(); // 0.97 s
    ServiceWorker::WaitIdle();
    EXPECT_EQ(seen->answeredAtFrame, -1) << "answered before its delay, in the engine's time";
    for (; seen->frame < 31 && seen->answeredAtFrame < 0; ++seen->frame) {
        Step();
        ServiceWorker::WaitIdle();
    }
    EXPECT_GE(seen->answeredAtFrame, 29) << "not answered by 1.03 s of the engine's time";
    EXPECT_TRUE(seen->onWorker);
}

TEST_F(ServiceWorkerTest, AnswersComeInTheOrderOfTheirDelaysThenOfTheirPosting) {
    // Written on the worker only, read after it is idle; shared so no late answer outlives it.
    auto order = std::make_shared<std::vector<int>>();
    ServiceWorker::PostAfter(200, [order] { order->push_back(3); });
    ServiceWorker::PostAfter(100, [order] { order->push_back(1); });
    ServiceWorker::PostAfter(100, [order] { order->push_back(2); });
    Step(10);
    ServiceWorker::WaitIdle();
    EXPECT_EQ(*order, (std::vector<int>{1, 2, 3}));
}

} // namespace
