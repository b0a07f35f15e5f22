#include "standins/services/ServiceWorker.h"

#include <atomic>

#include "StandInFixture.h"

using namespace Platform;

namespace {

using ServiceWorkerTest = StandInFixture;

// The answer delay is counted in the engine's time, frame by frame, so a headless run sees an
// answer at the same frame however fast or busy the machine is: neither sooner (a run that
// steps frames faster than real time) nor later.
TEST_F(ServiceWorkerTest, AnAnswerArrivesAtTheFrameItsDelayEndsOnTheEnginesClock) {
    StandInSettings::Set("delay.ms", "1000");
    std::atomic<int> answeredAtFrame{-1};
    std::atomic<bool> onWorker{false};
    int frame = 0;
    ServiceWorker::Post([&] {
        answeredAtFrame = frame;
        onWorker = ServiceWorker::IsWorkerThread();
    });
    for (; frame < 29; ++frame) Step(); // 0.97 s
    ServiceWorker::WaitIdle();
    EXPECT_EQ(answeredAtFrame, -1) << "answered before its delay, in the engine's time";
    for (; frame < 31 && answeredAtFrame < 0; ++frame) Step();
    EXPECT_GE(answeredAtFrame, 29) << "not answered by 1.03 s of the engine's time";
    EXPECT_TRUE(onWorker);
}

TEST_F(ServiceWorkerTest, AnswersComeInTheOrderOfTheirDelaysThenOfTheirPosting) {
    std::vector<int> order; // written on the worker only, read after it is idle
    ServiceWorker::PostAfter(200, [&] { order.push_back(3); });
    ServiceWorker::PostAfter(100, [&] { order.push_back(1); });
    ServiceWorker::PostAfter(100, [&] { order.push_back(2); });
    Step(10);
    ServiceWorker::WaitIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
