/*
 * Plays sequences through engine frames of chosen length and checks where steps land on the
 * timeline, in which order callbacks fire, and what stopping, completing, looping and late
 * additions do. Steps are mostly linear tweens on the fixture's floats, so a float's value tells
 * how far its step has come. Callbacks append to a shared log, which turns the order of events
 * into a list to compare.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenShortcuts.h"

using namespace Platform;

namespace {

class SequenceTest : public TweenFixture {
protected:
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;

    // The target is captured by reference and must outlive the tween. The getter supplies the
    // start value, and the start is read when the step begins, not here.
    static Tween Linear(float& target, float end, float duration) {
        return To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Only builds the callback; the entry is logged when the tween or sequence calls it.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

} // namespace

// a: [0, 1], b joins a: [0, 0.5], an interval to 1.5, c: [1.5, 2.5], then a callback.
TEST_F(SequenceTest, AppendJoinAndIntervalPlaceStepsOnTheTimeline) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 4, 1))
        .Join(Linear(b, 4, 0.5f))
        .AppendInterval(0.5f)
        .Append(Linear(c, 4, 1).OnComplete(Note("c done")))
        .AppendCallback(Note("callback"));
    seq.OnComplete(Note("sequence done"));
    // b ends inside a's second and adds nothing: 1 + 0.5 + 1 = 2.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    struct Expect {
        float a, b, c;
    };
    // Values after each quarter second. a and c cover 4 units in one second, so 1 per frame; b
    // covers them in half a second, so 2 per frame.
    const Expect timeline[] = {
        {1, 2, 0}, // 0.25
        {2, 4, 0}, // 0.5: b is done
        {3, 4, 0}, // 0.75
        {4, 4, 0}, // 1.0: a is done
        {4, 4, 0}, // 1.25: the interval
        {4, 4, 0}, // 1.5: c starts
        {4, 4, 1}, // 1.75
        {4, 4, 2}, {4, 4, 3},
    };
    for (const Expect& e : timeline) {
        Frame(0.25);
        EXPECT_EQ(a, e.a);
        EXPECT_EQ(b, e.b);
        EXPECT_EQ(c, e.c);
    }
    EXPECT_TRUE(log.empty());
    Frame(0.25);
    EXPECT_EQ(c, 4);
    // All three fall at 2.5 in the same frame: the step completes first, then the callback placed
    // at its end runs, then the sequence completes.
    EXPECT_EQ(log, (std::vector<std::string>{"c done", "callback", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
    Sequence seq = Sequence::Create();
    // Join takes the start of the last appended item, here the interval [1, 2]. b therefore runs
    // over [1, 1.5], is half way at 1.25, and leaves the duration at 2.
    seq.Append(Linear(a, 1, 1)).AppendInterval(1).Join(Linear(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    Frame(1.25);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

// A frame long enough to cross a step's end: the next step reads its start value only
// after the first has settled, as a move after a scale must.
TEST_F(SequenceTest, StepThatFollowsAnotherReadsItsStartAfterTheEarlierOneEnds) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 10, 1)).Append(Linear(a, 0, 1));
    // If the second step had read its start when it was added, it would run from 0 to 0 and a
    // would be 0 here.
    Frame(1.5);
    EXPECT_FLOAT_EQ(a, 5) << "second step half way from 10 to 0";
}

TEST_F(SequenceTest, CallbacksFireAtTheirTimeBetweenStepsInTimeOrder) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1, 2).OnComplete(Note("a done")));
    // Inserted out of time order, so the log shows they are sorted by time. The one at 0 waits for
    // the first frame and does not fire on insertion.
    seq.InsertCallback(1.5f, Note("at 1.5"));
    seq.InsertCallback(0, Note("at 0"));
    seq.InsertCallback(1, Note("at 1"));
    Frame(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
    Frame(3); // one frame across everything
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 1", "at 1.5", "a done"}));
}

TEST_F(SequenceTest, EachStepKeepsItsOwnEasingWhileTheSequenceRunsLinear) {
    Sequence seq = Sequence::Create();
    seq.Append(To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1)); // default out-quad
    seq.Join(Linear(b, 1, 1));
    // If this eased the sequence's time, half way would become 0.25 and b would read 0.25, not
    // 0.5.
    seq.SetEase(Ease::InQuad); // no effect on a sequence
    Frame(0.5);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, StoppingASequenceStopsItsStepsWithoutCompletingThem) {
    Sequence seq = Sequence::Create();
    Tween first = Linear(a, 4, 1).OnComplete(Note("first done")).OnKill(Note("first killed"));
    Tween second = Linear(b, 4, 1).OnComplete(Note("second done")).OnKill(Note("second killed"));
    seq.Append(first).Append(second).SetId(42);
    seq.OnComplete(Note("sequence done")).OnKill(Note("sequence killed"));
    Frame(1.5);
    // first has completed but is not killed yet: a step's kill callback waits until its sequence
    // ends.
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    first.Kill(); // a step is driven by its sequence
    EXPECT_TRUE(first.IsActive());
    // The id sits on the sequence, so the count is 1 and the steps are not counted, though they
    // are stopped with it.
    EXPECT_EQ(TweenManager::Kill(42), 1);
    EXPECT_FALSE(second.IsActive());
    // Steps are killed in order and before their sequence. Neither "second done" nor "sequence
    // done" appears, since both were cut short.
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "first killed", "second killed", "sequence killed"}));
    Frame(1);
    EXPECT_FLOAT_EQ(b, 2) << "the step stopped where it was";
}

TEST_F(SequenceTest, CompletingASequencePlaysEveryRemainingStepAndCallbackInOrder) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 4, 1).OnComplete(Note("a")))
        .AppendCallback(Note("callback"))
        .Append(Linear(b, 4, 1).OnComplete(Note("b")));
    seq.OnComplete(Note("sequence")).OnKill(Note("sequence killed"));
    Frame(0.25);
    // a is a quarter through and b has not begun, yet both must reach their end values.
    seq.Complete();
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback", "b", "sequence", "sequence killed"}));
}

TEST_F(SequenceTest, StepWhoseTargetIsGoneIsSkippedAndTheRestPlaysOn) {
    GameObject* disc = GameObject::Create("disc");
    Sequence seq = Sequence::Create();
    seq.Append(DOMoveY(disc, 100, 1).OnComplete(Note("move done"))).Append(Linear(a, 1, 1));
    seq.OnComplete(Note("sequence done"));
    Frame(0.5);
    GameObject::DestroyImmediate(disc);
    // The gone step keeps its second on the timeline: the clock goes from 0.5 to 1.5, so a is half
    // way. "move done" is never logged.
    Frame(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frame(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence done"}));
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeAddedAndOnlyBeforeTheStart) {
    Tween running = Linear(a, 1, 10);
    Frame(0.25);
    Sequence seq = Sequence::Create();
    seq.Append(running); // already started: stays on its own
    seq.Append(seq);     // not into itself
    Sequence outer = Sequence::Create();
    // From here seq belongs to outer, which is why the next two appends to it are refused. Its
    // duration is 0, so outer stays at 0 too.
    outer.Append(seq);
    seq.Append(outer);           // not into a sequence it belongs to
    seq.Append(Linear(b, 1, 1)); // a step's own timeline is fixed
    EXPECT_FLOAT_EQ(outer.Duration(), 0);
    EXPECT_FLOAT_EQ(seq.Duration(), 0);

    Sequence late = Sequence::Create();
    late.Append(Linear(c, 1, 1));
    // This frame starts the sequence and so closes it to new steps.
    Frame(0.25);
    float refused = 0;
    late.Append(Linear(refused, 5, 1)); // runs on its own instead
    EXPECT_FLOAT_EQ(late.Duration(), 1);
    Frame(2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(refused, 5);
}

TEST_F(SequenceTest, UnscaledSequenceIgnoresTheTimeScale) {
    // Scaled time stands still at 0, so the step can finish only because SetUpdate(true) puts the
    // sequence on unscaled time.
    Time::SetTimeScale(0);
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1, 0.5f)).SetUpdate(true);
    Step(15);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LoopingSequenceRestartsItsSteps) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 4, 1)).AppendCallback(Note("end of loop"));
    seq.SetLoops(3);
    // One loop lasts 1, so 1.25 is a quarter into the second: a is back at 0 and has reached 1
    // again. The next frame passes 3, the end of the third loop, and fires the two remaining
    // callbacks.
    Frame(1.25);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(log.size(), 1u);
    Frame(2);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(seq.IsActive());
}
