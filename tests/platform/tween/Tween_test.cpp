#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenShortcuts.h"

using namespace Platform;

namespace {

// Starts a tween from its per-frame hook, as a screen does when it reacts to a tap.
class Starter : public Component {
public:
    // Has to be set before the first frame, because Update hands it to a tween that dereferences
    // it.
    float* value = nullptr;
    bool started = false;

protected:
    void Update() override {
        if (started) return;
        started = true;
        To<float>([this] { return *value; }, [this](float v) { *value = v; }, 1, 1).SetEase(Ease::Linear);
    }
};

class TweenTest : public TweenFixture {
protected:
    float value = 0;
    std::vector<std::string> log;

    // The lambdas hold the fixture, not a copy of the value, so a change made between creation and
    // the first frame is seen by the tween.
    Tween FloatTween(float end, float duration) {
        return To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    Tween Logged(Tween tween) {
        return tween.OnComplete([this] { log.push_back("complete"); }).OnKill([this] { log.push_back("kill"); });
    }
};

} // namespace

TEST_F(TweenTest, HalfSecondTweenEndsOnTheFifteenthFrame) {
    TweenManager::Install();
    TweenManager::Install(); // a second install must not double the speed
    // 0.5 s is 15 frames, so the first frame gives 1 - (14/15)^2 = 0.129 of the way, about 1.29.
    // Two updates per frame would give about 2.49.
    Tween tween = Logged(FloatTween(10, 0.5f));
    Step(1);
    EXPECT_NEAR(value, 10 * Easing::Evaluate(Ease::OutQuad, 1 / 15.0f), 1e-4f) << "out-quad is the default";
    Step(6);
    EXPECT_NEAR(value, 10 * Easing::Evaluate(Ease::OutQuad, 7 / 15.0f), 1e-4f);
    Step(7);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(value, 10);
    EXPECT_TRUE(log.empty());
    Step(1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, ARunningTweenKeepsFramesComingAndAnEndedOneLetsTheWindowSleep) {
    FloatTween(10, 0.5f).SetDelay(0.5f);
    Step(25);
    EXPECT_EQ(Engine::Instance().SecondsUntilNextFrame(), 0) << "in its delay, then moving";
    Step(7); // ended on the 30th frame; two quiet frames follow
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Engine::Instance().SecondsUntilNextFrame(), Engine::kNoFrameDue);
}

TEST_F(TweenTest, TweenStartedDuringAFrameMovesInThatFramesUpdate) {
    GameObject::Create("starter")->AddComponent<Starter>()->value = &value;
    // Components update before tweens in a frame, so the new tween gets these 0.25 s at once; in
    // the other order value would still be 0.
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateNotAtCreation) {
    FloatTween(10, 1).SetEase(Ease::Linear);
    value = 4; // moved after creation, before the first frame
    Frame(0.5);
    // Halfway from 4 to 10; a start taken at creation would give 5.
    EXPECT_FLOAT_EQ(value, 7);

    // With a delay, the start value is read once the delay is over.
    float delayed = 0;
    To<float>([&] { return delayed; }, [&](float v) { delayed = v; }, -10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(0.25);
    EXPECT_EQ(delayed, 0) << "untouched during the delay";
    delayed = 2;
    Frame(0.5); // 0.25 s into the tween, from 2
    // The frame that crosses the end of the delay spends 0.25 s on the rest of it and 0.25 s on
    // the tween: 2 - 12 * 0.25 = -1.
    EXPECT_FLOAT_EQ(delayed, 2 + (-10 - 2) * 0.25f);
}

// Quarter-second frames keep the arithmetic exact, so the .5 cases really are halves.
TEST_F(TweenTest, SnappingRoundsEveryValueHalfToEvenTheLastOneIncluded) {
    struct Case {
        float end;
        std::vector<float> expected; // after each quarter of a second
    };
    const Case cases[] = {
        {10, {2, 5, 8, 10}},      // 2.5 -> 2, 7.5 -> 8
        {-10, {-2, -5, -8, -10}}, // -2.5 -> -2, -7.5 -> -8
        {2.5f, {1, 1, 2, 2}},     // 0.625, 1.25, 1.875, and the end 2.5 -> 2
    };
    for (const Case& c : cases) {
        value = 0;
        FloatTween(c.end, 1).SetEase(Ease::Linear).SetSnapping(true);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            Frame(0.25);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected) << "end " << c.end;
        // A tween left over would write value too and spoil the next case.
        EXPECT_EQ(TweenManager::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, ZeroOrNegativeDurationJumpsToTheEndAtTheFirstUpdate) {
    for (float duration : {0.0f, -1.0f}) {
        value = 3;
        log.clear();
        Logged(FloatTween(8, duration));
        EXPECT_EQ(value, 3) << "nothing happens before the first update";
        Step(1);
        EXPECT_EQ(value, 8);
        EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"})) << duration;
    }
}

TEST_F(TweenTest, CallbacksRunOnceInTheOrderOfHowTheTweenEnds) {
    struct Case {
        const char* name;
        void (*end)(Tween&);
        std::vector<std::string> expected;
        // Expected final value, or -1 for "wherever it had got to"; the tweened values lie between
        // 0 and 10, so -1 cannot be a real result.
        float value;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, {"kill"}, -1},
        {"kill completing", [](Tween& t) { t.Kill(true); }, {"complete", "kill"}, 10},
        {"complete", [](Tween& t) { t.Complete(); }, {"complete", "kill"}, 10},
        {"stop by id", [](Tween&) { TweenManager::Kill("t"); }, {"kill"}, -1},
        {"stop by id completing", [](Tween&) { TweenManager::Kill("t", true); }, {"complete", "kill"}, 10},
        {"stop all", [](Tween&) { TweenManager::KillAll(); }, {"kill"}, -1},
    };
    for (const Case& c : cases) {
        value = 0;
        log.clear();
        Tween tween = Logged(FloatTween(10, 1)).SetId("t");
        // Three frames are 0.1 s of 1 s, so the tween is at about 1.9, clearly apart from both its
        // start and its end.
        Step(3);
        const float before = value;
        c.end(tween);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        const float expected = c.value < 0 ? before : c.value; // stopped where it was, or at the end
        EXPECT_EQ(value, expected) << c.name;
        // Forty frames exceed the full second, so a tween that was still running would reach its
        // end and log again.
        Step(40);
        EXPECT_EQ(log, c.expected) << c.name << ": nothing more after the end";
    }
}

TEST_F(TweenTest, CompletingBeforeTheFirstUpdateReadsTheStartAndEnds) {
    value = 1;
    Tween tween = Logged(FloatTween(10, 1)).SetDelay(2);
    // Does not wait for the 2 s delay: the end value is written and both callbacks run within the
    // call.
    tween.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, StaleAndEmptyHandlesDoNothing) {
    Tween tween = Logged(FloatTween(10, 0.1f));
    Step(3);
    ASSERT_FALSE(tween.IsActive());
    log.clear();
    tween.SetEase(Ease::Linear).SetDelay(1).OnComplete([this] { log.push_back("late"); });
    tween.Complete();
    tween.Kill();
    EXPECT_TRUE(log.empty());

    Tween none;
    none.SetId(1).OnKill([this] { log.push_back("none"); }).Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    Time::SetTimeScale(0.5f);
    float game = 0, real = 0;
    Tween scaled = To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
    Tween unscaled = To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
    // 15 frames are 0.5 s of real time but 0.25 s of game time at scale 0.5, so one tween ends
    // while the other is half way.
    Step(15);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(scaled.IsActive());
    Step(15);
    EXPECT_FALSE(scaled.IsActive());
    EXPECT_EQ(game, 1);

    Time::SetTimeScale(0);
    game = 0;
    Tween frozen = To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
    Step(60);
    EXPECT_TRUE(frozen.IsActive());
    EXPECT_EQ(game, 0);
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndEndlessLoopsEndOnComplete) {
    FloatTween(10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 5);
    // 1.5 s in total is 0.5 s into the second loop, which runs from 10 back to 0.
    Frame(1.0); // half way back
    EXPECT_FLOAT_EQ(value, 5);
    Frame(0.5);
    EXPECT_EQ(value, 0) << "an even number of yoyo loops ends where it began";
    EXPECT_EQ(TweenManager::ActiveCount(), 0);

    value = 0;
    Tween endless = Logged(FloatTween(10, 1)).SetEase(Ease::Linear).SetLoops(-1);
    // One frame longer than a loop: the 0.25 s left over carries into the next loop, 10 * 0.25 =
    // 2.5.
    Frame(1.25);
    EXPECT_FLOAT_EQ(value, 2.5f) << "restarted from the start value";
    Step(300);
    EXPECT_TRUE(endless.IsActive());
    endless.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweens) {
    float second = 0;
    Tween follow;
    // Lasts 5 s, far beyond the three frames below, so it is KillAll that ends it and the log must
    // show no completion.
    Tween other = Logged(FloatTween(10, 5));
    FloatTween(1, 0.1f).OnComplete([&] {
        follow = To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 1).SetEase(Ease::Linear);
        TweenManager::KillAll(); // the finishing tween, the other one and the new one
    });
    Tween survivor;
    // Ends on the same frame as the tween above, and its kill callback starts a tween that must
    // outlast the KillAll.
    FloatTween(1, 0.1f).OnKill([&] {
        survivor = To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 1).SetEase(Ease::Linear);
    });
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"})) << "the other tween is stopped once";
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(follow.IsActive());
    ASSERT_TRUE(survivor.IsActive()) << "made after KillAll, by a kill callback";
    EXPECT_EQ(second, 0) << "a tween made by a callback waits for the next update";
    Frame(0.5);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, TweenThatStopsItselfFromItsCompletionRunsItsKillCallbackOnce) {
    Tween self;
    self = Logged(FloatTween(1, 0.1f));
    // Replaces the callback set by Logged; if both ran, the log would hold "complete" twice.
    self.OnComplete([&] {
        log.push_back("complete");
        self.Kill();
        self.Complete();
    });
    Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndTheKillCallbackStillRuns) {
    std::vector<std::string> errors;
    const int listener = Debug::AddListener([&](LogType type, const std::string& line) {
        if (type == LogType::Error) errors.push_back(line);
    });
    Tween tween = FloatTween(1, 0.1f);
    tween.OnComplete([] { throw std::runtime_error("boom"); }).OnKill([this] { log.push_back("kill"); });
    Step(5);
    // Removed before the ASSERT, which returns from the test on failure and would leave a listener
    // holding a reference to the dead errors vector.
    Debug::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(value, 1);
}
