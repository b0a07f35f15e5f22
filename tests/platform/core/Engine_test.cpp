#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class Owner : public Component {};

class EngineTest : public EngineFixture {
protected:
    Owner* owner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
};

} // namespace

TEST_F(EngineTest, DelayedTaskWaitsGameTime) {
    int ran = 0;
    owner->Invoke(0.5f, [&] { ++ran; });
    // 14 frames are 0.467 s, just short of the wait.
    Step(14);
    EXPECT_EQ(ran, 0);
    Step(1); // 15 frames of 1/30 s
    EXPECT_EQ(ran, 1);
    Step(30);
    EXPECT_EQ(ran, 1) << "runs once";
}

TEST_F(EngineTest, TimeScaleStretchesGameTimeButNotRealTime) {
    Time::SetTimeScale(0.5f);
    int game = 0, real = 0;
    owner->Invoke(0.5f, [&] { ++game; });
    bool waited = false;
    // The lambda is called again from its top at each step, so its progress lives in the captured
    // flag: the first call asks for 0.5 s of real time, the second ends the routine.
    owner->StartRoutine([&]() mutable {
        if (waited) {
            ++real;
            return Wait::Done();
        }
        waited = true;
        return Wait::Realtime(0.5);
    });
    // 15 frames are 0.5 s of real time but 0.25 s of game time at half speed; the game task needs
    // 30.
    Step(15);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    Step(15);
    EXPECT_EQ(game, 1);
}

TEST_F(EngineTest, RoutineRunsItsFirstStepAtOnceThenOncePerFrame) {
    std::vector<long long> frames;
    owner->StartRoutine([&] {
        frames.push_back(Time::FrameCount());
        return frames.size() < 3 ? Wait::NextFrame() : Wait::Done();
    });
    EXPECT_EQ(frames.size(), 1u);
    Step(5);
    EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2}));
}

TEST_F(EngineTest, RoutinesEndWithTheirOwnerOrOnDeactivationOrWhenStopped) {
    int deactivated = 0, destroyed = 0, stopped = 0;
    owner->Invoke(0.1f, [&] { ++deactivated; });
    Owner* other = GameObject::Create("other")->AddComponent<Owner>();
    other->Invoke(0.1f, [&] { ++destroyed; });
    Owner* third = GameObject::Create("third")->AddComponent<Owner>();
    RoutineHandle h = third->Invoke(0.1f, [&] { ++stopped; });
    owner->gameObject().SetActive(false);
    GameObject::Destroy(&other->gameObject());
    third->StopRoutine(h);
    // Reactivation must not bring back the task that deactivation ended; the ten frames below are
    // 0.33 s, well past its 0.1 s.
    owner->gameObject().SetActive(true);
    Step(10);
    EXPECT_EQ(deactivated + destroyed + stopped, 0);
}

TEST_F(EngineTest, AdvanceCountsFramesOfTheDeterministicClock) {
    EXPECT_EQ(Engine::Instance().Advance(0.5), 15);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 15);
}

TEST_F(EngineTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
    int after = 0;
    // The first step runs inside StartRoutine, so the exception has to be caught there. The return
    // type is spelled out since a body that only throws would deduce void.
    owner->StartRoutine([]() -> Wait { throw std::runtime_error("boom"); });
    owner->Invoke(0.0f, [&] { ++after; });
    Step(2);
    EXPECT_EQ(after, 1);
}

TEST(Random, RangesFollowThePlatformsBounds) {
    Random::InitState(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        sawLow |= v == 0;
        sawHigh |= v == 9;
        float f = Random::Range(0.25f, 1.25f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 1.25f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed replays the same draws";
}

namespace {

// Asks for the next frame from its per-frame hook while `busy`.
class Ticker : public Component {
public:
    bool busy = true;
    void Update() override {
        if (busy) Engine::Instance().RequestFrame();
    }
};

double Until() { return Engine::Instance().SecondsUntilNextFrame(); }

} // namespace

TEST_F(EngineTest, PacingSleepsOnlyAfterTwoQuietFramesAndUntilTheEarliestDueTime) {
    Step();
    EXPECT_EQ(Until(), 0) << "one quiet frame: a late change shows only in the next";
    Step();
    EXPECT_EQ(Until(), Engine::kNoFrameDue) << "nothing due: wait for input";

    owner->Invoke(2.0f, [] {});
    Time::SetTimeScale(0.5f);
    Step(2);
    EXPECT_NEAR(Until(), 4.0 - 2.0 / 30, 1e-6) << "game time at half speed: twice the real time";
    const int source = Engine::Instance().AddDueSource([] { return Time::UnscaledTimeSinceStart() + 1.0; });
    Step();
    EXPECT_NEAR(Until(), 1.0, 1e-6) << "a due source's time comes first";
    Engine::Instance().RemoveDueSource(source);
    Engine::Instance().RequestFrameIn(0.25);
    Step(2);
    EXPECT_NEAR(Until(), 0.25 - 2.0 / 30, 1e-6) << "a delayed request holds across frames until its time";
}

TEST_F(EngineTest, PacingKeepsFramesWhileAnythingMoves) {
    auto* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
    Step(3);
    EXPECT_EQ(Until(), 0) << "a component asked";
    ticker->busy = false;
    Step(2);
    EXPECT_EQ(Until(), Engine::kNoFrameDue);

    bool running = true;
    owner->StartRoutine([&] { return running ? Wait::NextFrame() : Wait::Done(); });
    Step(3);
    EXPECT_EQ(Until(), 0) << "a routine waiting for the next frame";
    running = false;
    Step(3);
    EXPECT_EQ(Until(), Engine::kNoFrameDue);
}

TEST_F(EngineTest, WakeReachesTheWaitingLoopFromAnotherThreadButNotFromInsideAFrame) {
    std::atomic<int> woken{0};
    Engine::SetWaker([&] { ++woken; });
    std::thread([] { Engine::Wake(); }).join();
    EXPECT_EQ(woken, 1);
    owner->Invoke(0, [] { Engine::Wake(); }); // handed over inside a frame: seen after it anyway
    Step(2);
    EXPECT_EQ(woken, 1);
    Engine::SetWaker(nullptr);
}
