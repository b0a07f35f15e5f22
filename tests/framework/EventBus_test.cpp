/*
 * Pins down how EventBus orders, deduplicates and removes listeners, above all when a listener
 * changes the bus in the middle of a broadcast. Tests register named handlers under an id,
 * broadcast, and compare the names in a shared log with the expected call order. The expected
 * results are those of a walk by position over the live list: a removal shifts later entries down
 * by one, and an addition lands at the end, still ahead of the walk. Clear() is the exception,
 * since a running walk keeps the group it began with.
 */
#include "framework/EventBus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GroupListenter.h"

namespace {

enum class Event : std::int32_t { Tap = 0, Turn = 1, Other = 2 };
using Bus = EventBus<Event, GroupListenter>;

// A named receiver that records its calls into a shared log and can run an extra
// action (unregister, register, throw, ...) when called.
struct Handler {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(const Payload&)> then;

    // The name is logged before the extra action runs, so a handler that throws or removes itself
    // still appears in the log. An empty action is skipped, because calling an empty std::function
    // would throw.
    void On(const Payload& value) {
        log->push_back(name);
        if (then) then(value);
    }
    // Builds a new Listener on each call. Two of them compare equal through receiver and method,
    // which is why tests can unregister with a different object from the one they registered.
    Listener AsListener() { return Listener::Bind(this, &Handler::On); }
};

class EventBusTest : public ::testing::Test {
protected:
    Handler& Make(const std::string& name) {
        // Each handler gets its own heap allocation because listeners are bound to its address;
        // storing handlers by value would move them whenever the vector grows.
        handlers.push_back(std::make_unique<Handler>(Handler{name, &log, {}}));
        return *handlers.back();
    }
    void RegisterAll(Event type, std::initializer_list<Handler*> list) {
        for (Handler* handler : list) bus.Register(type, handler->AsListener());
    }
    // Hands over the log and leaves it empty, so each comparison covers only the calls made since
    // the previous Take().
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Bus bus;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Handler>> handlers;
};

using Calls = std::vector<std::string>;

TEST_F(EventBusTest, CallsListenersInRegistrationOrderWithThePayload) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& c = Make("C");
    std::vector<int> columns;
    // The fallback of -1 would show up in columns if the payload did not arrive as an int.
    b.then = [&](const Payload& value) { columns.push_back(value.GetOr(-1)); };
    RegisterAll(Event::Tap, {&a, &b, &c});
    bus.Broadcast(Event::Tap, 4);
    EXPECT_EQ(Take(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(columns, std::vector<int>{4});
}

TEST_F(EventBusTest, DuplicateRegisterKeepsOneEntryAndARebuiltListenerRemovesIt) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    RegisterAll(Event::Tap, {&a, &b, &a});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B"})); // A kept its first position

    bus.Unregister(Event::Tap, Listener::Bind(&a, &Handler::On));
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"B"}));
    bus.Unregister(Event::Tap, Listener::Bind(&b, &Handler::On));
    EXPECT_TRUE(bus.HasGroup(Event::Tap)); // an emptied group stays until Clear
    EXPECT_EQ(bus.Count(Event::Tap), 0u);
}

TEST_F(EventBusTest, UnknownListenersAndIdsAreIgnored) {
    Handler& a = Make("A");
    Handler& stranger = Make("S");
    // Nothing is registered under Turn yet. Removing from it and broadcasting to it must both do
    // nothing, and neither may create the group as a side effect, as the HasGroup check confirms.
    bus.Unregister(Event::Turn, a.AsListener());
    bus.UnregisterAll(a.AsListener());
    bus.Broadcast(Event::Turn);
    EXPECT_FALSE(bus.HasGroup(Event::Turn));

    bus.Register(Event::Tap, a.AsListener());
    bus.Unregister(Event::Tap, stranger.AsListener());
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A"}));
}

TEST_F(EventBusTest, UnregisterAllRemovesOneListenerFromEveryIdAndLeavesOthers) {
    Handler& shared = Make("S");
    Handler& other = Make("O");
    RegisterAll(Event::Tap, {&shared, &other});
    RegisterAll(Event::Turn, {&shared});
    bus.Broadcast(Event::Tap);
    bus.Broadcast(Event::Turn);
    // Tap gives S and O, then Turn gives the second S. Once S is removed from both ids, the same
    // two broadcasts leave only O.
    EXPECT_EQ(Take(), (Calls{"S", "O", "S"}));

    bus.UnregisterAll(Listener::Bind(&shared, &Handler::On));
    bus.Broadcast(Event::Tap);
    bus.Broadcast(Event::Turn);
    EXPECT_EQ(Take(), (Calls{"O"}));
}

TEST_F(EventBusTest, ListenerRemovingItselfFirstMakesTheNextOneSkipThisBroadcast) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& c = Make("C");
    // A runs at position 0 and removes itself, so B slides from 1 to 0 while the walk moves on to
    // 1 and finds C. The second broadcast starts over on the list B, C and reaches both.
    a.then = [&](const Payload&) { bus.Unregister(Event::Tap, a.AsListener()); };
    RegisterAll(Event::Tap, {&a, &b, &c});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "C"}));
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"B", "C"}));
}

TEST_F(EventBusTest, LastListenerRemovingItselfEndsTheBroadcast) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    // B runs at position 1 and leaves a list of one entry, while the next position is 2. The end
    // test must therefore use the current size and also stop when the position is already beyond
    // it.
    b.then = [&](const Payload&) { bus.Unregister(Event::Tap, b.AsListener()); };
    RegisterAll(Event::Tap, {&a, &b});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B"}));
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A"}));
}

TEST_F(EventBusTest, ListenerRemovedBeforeItsTurnIsNotCalled) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& c = Make("C");
    // C is removed from position 2 while the walk is at 0. The list is then two long, so the walk
    // ends after B.
    a.then = [&](const Payload&) { bus.Unregister(Event::Tap, c.AsListener()); };
    RegisterAll(Event::Tap, {&a, &b, &c});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B"}));
}

TEST_F(EventBusTest, ListenerRegisteredDuringBroadcastIsCalledInTheSameBroadcast) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& d = Make("D");
    // D goes in at position 2 while A runs at 0, and the walk gets there because it sees the grown
    // list. In the second broadcast A registers D again, which is dropped as a duplicate.
    a.then = [&](const Payload&) { bus.Register(Event::Tap, d.AsListener()); };
    RegisterAll(Event::Tap, {&a, &b});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B", "D"}));
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B", "D"})); // registered once only
}

// The listener list may reallocate or drop the running entry during its call; a
// lambda listener that does both must still be able to use its own captures.
TEST_F(EventBusTest, LambdaListenerMayGrowTheListAndRemoveItselfWhileRunning) {
    std::vector<Handler*> extra;
    for (int i = 0; i < 64; ++i) extra.push_back(&Make("X"));
    std::string seen;
    const std::string tag = "self-removing listener with a long enough capture";
    // Registered as a temporary, so the bus holds the only copy of the callable.
    bus.Register(Event::Tap, Listener::FromFunction(this, 1, [this, tag, &extra, &seen](const Payload&) {
                     for (Handler* handler : extra) bus.Register(Event::Tap, handler->AsListener());
                     // Removal needs only the same owner and number, here this and 1, so a null
                     // function is enough to name the entry.
                     bus.Unregister(Event::Tap, Listener::FromFunction(this, 1, nullptr));
                     // Reads two captures after the list has grown and the entry is gone. It works
                     // only if the broadcast keeps the callable alive until the call returns.
                     seen = tag;
                 }));
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(seen, tag);
    // The first extra handler moved into the removed listener's place and was skipped.
    EXPECT_EQ(Take().size(), 63u);
    // The list grows to 65 entries and drops to 64 when the lambda leaves position 0. The walk
    // continues at 1 and calls positions 1 to 63, which makes 63 calls.
    EXPECT_EQ(bus.Count(Event::Tap), 64u);
}

TEST_F(EventBusTest, ThrowingListenerLeavesBroadcastAndTheBusStaysUsable) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& c = Make("C");
    b.then = [](const Payload&) { throw std::runtime_error("listener failed"); };
    RegisterAll(Event::Tap, {&a, &b, &c});
    EXPECT_THROW(bus.Broadcast(Event::Tap), std::runtime_error);
    EXPECT_EQ(Take(), (Calls{"A", "B"})); // C not reached this time

    // The exception removes nobody, so all three stay registered, and the next broadcast starts
    // again from the first entry.
    EXPECT_EQ(bus.Count(Event::Tap), 3u);
    bus.Unregister(Event::Tap, b.AsListener());
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "C"}));
}

TEST_F(EventBusTest, ClearDropsEveryGroupAndRegisteringAgainWorks) {
    Handler& a = Make("A");
    RegisterAll(Event::Tap, {&a});
    RegisterAll(Event::Turn, {&a});
    bus.Clear();
    bus.Broadcast(Event::Tap);
    bus.Broadcast(Event::Turn);
    EXPECT_TRUE(Take().empty());
    // Clear() removes the group itself, unlike unregistering the last listener, which leaves an
    // empty group behind.
    EXPECT_FALSE(bus.HasGroup(Event::Tap));

    RegisterAll(Event::Tap, {&a});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A"}));
}

// Clear from inside a listener must not free the group being walked; the walk
// finishes over the group it started with.
TEST_F(EventBusTest, ClearDuringBroadcastFinishesTheRunningWalk) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    a.then = [&](const Payload&) { bus.Clear(); };
    RegisterAll(Event::Tap, {&a, &b});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "B"}));
    // The running walk still reached B, but the bus has no group for this id any more, so a new
    // broadcast calls nobody.
    bus.Broadcast(Event::Tap);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventBusTest, NestedBroadcastRunsToItsEndBeforeTheOuterGoesOn) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Handler& inner = Make("inner");
    // Each broadcast keeps its own position, so the walk over Turn inside A does not disturb the
    // outer one, which goes on with B.
    a.then = [&](const Payload&) { bus.Broadcast(Event::Turn); };
    RegisterAll(Event::Tap, {&a, &b});
    RegisterAll(Event::Turn, {&inner});
    bus.Broadcast(Event::Tap);
    EXPECT_EQ(Take(), (Calls{"A", "inner", "B"}));
}

TEST_F(EventBusTest, PayloadIsFixedWhenTheBroadcastStarts) {
    Handler& a = Make("A");
    Handler& b = Make("B");
    Payload current = "smile";
    std::vector<std::string> received;
    a.then = [&](const Payload& value) {
        received.push_back(value.GetOr<std::string>(""));
        current = "changed"; // the sender's variable, changed by an early listener
    };
    b.then = [&](const Payload& value) { received.push_back(value.GetOr<std::string>("")); };
    RegisterAll(Event::Other, {&a, &b});
    // If listeners were handed the sender's variable itself, B would receive "changed", because A
    // overwrites it first.
    bus.Broadcast(Event::Other, current);
    EXPECT_EQ(received, (std::vector<std::string>{"smile", "smile"}));
}

} // namespace
