/*
 * Defines when two Listener values count as the same one and when a call is held back. For bound
 * methods, identity is the receiver object plus the method that would really run, whichever base
 * pointer or member pointer was used to name it; for free functions it is an explicit owner and
 * number. GroupListenter relies on this equality to refuse duplicates and to find the entry to
 * detach. Receivers derived from Platform::Object are also checked for being alive before each
 * call.
 */
#include "framework/Listener.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/GroupListenter.h"
#include "platform/core/Object.h"

namespace {

struct Receiver {
    std::vector<std::string> calls;
    void OnA(const Payload&) { calls.push_back("A"); }
    void OnB(const Payload&) { calls.push_back("B"); }
    void OnConst(const Payload&) const {}
};

TEST(Listener, IdentityIsReceiverAndMethod) {
    Receiver first;
    Receiver second;
    // Every Bind() call makes a new value, so these checks compare identity and not the same
    // object with itself.
    EXPECT_EQ(Listener::Bind(&first, &Receiver::OnA), Listener::Bind(&first, &Receiver::OnA));
    EXPECT_NE(Listener::Bind(&first, &Receiver::OnA), Listener::Bind(&first, &Receiver::OnB));
    EXPECT_NE(Listener::Bind(&first, &Receiver::OnA), Listener::Bind(&second, &Receiver::OnA));
    EXPECT_EQ(Listener::Bind(&first, &Receiver::OnConst), Listener::Bind(&first, &Receiver::OnConst));

    Listener::Bind(&first, &Receiver::OnB)(Payload());
    EXPECT_EQ(first.calls, std::vector<std::string>{"B"});
}

// Left comes first in Both and has data of its own, which puts the Right part at a different
// address from the whole object. The test needs that gap.
struct Left {
    virtual ~Left() = default;
    int left = 0;
};
struct Right {
    virtual ~Right() = default;
    std::vector<int> received;
    virtual void OnValue(const Payload& value) { received.push_back(value.GetOr(-1)); }
};
struct Both : Left, Right {
    // The factor of 10 shows which version ran: a payload of 4 is stored as 40 here and as 4 by
    // the base.
    void OnValue(const Payload& value) override { received.push_back(value.GetOr(-1) * 10); }
};

TEST(Listener, SameObjectThroughAnotherBaseIsTheSameReceiver) {
    Both object;
    Right* asRight = &object;
    ASSERT_NE(static_cast<void*>(asRight), static_cast<void*>(&object));
    // The two pointers hold different addresses for one object, so comparing them as given would
    // make two listeners and let a receiver register twice.
    const Listener viaDerived = Listener::Bind(&object, &Right::OnValue);
    const Listener viaBase = Listener::Bind(asRight, &Right::OnValue);
    EXPECT_EQ(viaDerived, viaBase);
    viaBase(4); // virtual dispatch still reaches the override
    EXPECT_EQ(object.received, std::vector<int>{40});
}

struct Handler {
    virtual ~Handler() = default;
    std::vector<std::string> calls;
    virtual void OnTurn(const Payload&) { calls.push_back("base"); }
    void OnPlain(const Payload&) { calls.push_back("plain"); }
};
struct Screen : Handler {
    void OnTurn(const Payload&) override { calls.push_back("override"); }
    void OnPlain(const Payload&) { calls.push_back("hidden"); } // hides, does not override
};
// A scene object's handler, declared on its base class and overridden below it.
struct SceneBase : Platform::Object {
    int calls = 0;
    virtual void OnTurn(const Payload&) {}
};
struct SceneHandler : SceneBase {
    void OnTurn(const Payload&) override { ++calls; }
};

// Fault: a base-class member pointer and the derived override were two listeners for one
// receiver, so the handler ran twice and one unregister left the other behind.
TEST(Listener, BaseMemberPointerAndDerivedOverrideAreOneListener) {
    Screen screen;
    // Refers to the same Screen with the static type Handler, so Bind() sees only the base type
    // and still has to arrive at the override.
    Handler& asBase = screen;
    EXPECT_EQ(Listener::Bind(&screen, &Handler::OnTurn), Listener::Bind(&screen, &Screen::OnTurn));
    EXPECT_EQ(Listener::Bind(&asBase, &Handler::OnTurn), Listener::Bind(&screen, &Screen::OnTurn));
    SceneHandler scene;
    // Repeats the check for a receiver derived from Platform::Object, the kind whose lifetime is
    // tracked.
    EXPECT_EQ(Listener::Bind(&scene, &SceneBase::OnTurn), Listener::Bind(&scene, &SceneHandler::OnTurn));

    // Different calls stay apart: a hiding (non-virtual) method, another receiver's override.
    EXPECT_NE(Listener::Bind(&screen, &Handler::OnPlain), Listener::Bind(&screen, &Screen::OnPlain));
    // Same object, two different methods: one receiver may listen with both.
    EXPECT_NE(Listener::Bind(&screen, &Handler::OnTurn), Listener::Bind(&screen, &Handler::OnPlain));
    Handler plain;
    EXPECT_NE(Listener::Bind(&plain, &Handler::OnTurn), Listener::Bind(&screen, &Handler::OnTurn));

    GroupListenter group;
    group.Attach(Listener::Bind(&screen, &Handler::OnTurn));
    // Equal to the entry already attached, so the group keeps one and the broadcast logs
    // "override" once. Detaching through the derived pointer then removes the entry that was added
    // through the base pointer.
    group.Attach(Listener::Bind(&screen, &Screen::OnTurn));
    group.Broadcast(Payload());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"override"}) << "called once, through virtual dispatch";
    group.Detach(Listener::Bind(&screen, &Screen::OnTurn));
    EXPECT_EQ(group.Count(), 0u);
}

TEST(Listener, FunctionListenersCompareByTheirExplicitKey) {
    int owner = 0;
    int calls = 0;
    const Listener first = Listener::FromFunction(&owner, 1, [&](const Payload&) { ++calls; });
    // The callable differs from the one in first, yet the two are equal. A std::function cannot be
    // compared with another, so the owner and number stand in for it.
    const Listener again = Listener::FromFunction(&owner, 1, [](const Payload&) {});
    const Listener otherTag = Listener::FromFunction(&owner, 2, [](const Payload&) {});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherTag);
    first(Payload());
    EXPECT_EQ(calls, 1);

    Receiver receiver;
    // A function listener never equals a bound method, even with the same receiver as owner.
    EXPECT_NE(Listener::FromFunction(&receiver, 0, [](const Payload&) {}), Listener::Bind(&receiver, &Receiver::OnA));
}

struct SceneReceiver : Platform::Object {
    int calls = 0;
    void On(const Payload&) { ++calls; }
};

TEST(Listener, SceneObjectReceiverIsCheckedBeforeEachCall) {
    // The optional keeps its storage in place, so an object can be destroyed and another built at
    // the same address. Comparing addresses alone could not tell the two apart.
    std::optional<SceneReceiver> slot;
    slot.emplace();
    const Listener stale = Listener::Bind(&*slot, &SceneReceiver::On);
    stale(Payload());
    EXPECT_EQ(slot->calls, 1);

    slot.reset();
    EXPECT_FALSE(stale.IsAlive());
    stale(Payload()); // skipped: the receiver is gone

    // A new object in the same storage is a different receiver.
    slot.emplace();
    const Listener fresh = Listener::Bind(&*slot, &SceneReceiver::On);
    EXPECT_NE(stale, fresh);
    // The old listener must not reach the newcomer that now occupies its receiver's address, so
    // the new object's count stays at 0.
    stale(Payload());
    EXPECT_EQ(slot->calls, 0);
}

} // namespace
