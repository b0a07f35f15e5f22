#include "framework/ListenerManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/RuntimeReset.h"

namespace {

// The ids are part of the bus contract (stored and compared as numbers).
static_assert(static_cast<int>(ListenType::CELL_CLICKED) == 0);
// Each id is pinned separately, so inserting or reordering an entry in the enum stops the build
// here instead of silently renumbering the events.
static_assert(static_cast<int>(ListenType::RESPONSE_TURN) == 1);
static_assert(static_cast<int>(ListenType::REST_GAME) == 2);
static_assert(static_cast<int>(ListenType::SWITCH_TURN) == 3);
static_assert(static_cast<int>(ListenType::FINISHED_GAME) == 4);
static_assert(static_cast<int>(ListenType::UPDATE_USER_DATA) == 5);
static_assert(static_cast<int>(ListenType::SWITCH_TURN_ONLINE) == 6);
static_assert(static_cast<int>(ListenType::REQ_EMOJI) == 7);
static_assert(static_cast<int>(ListenType::RES_EMOJI) == 8);
static_assert(static_cast<int>(ListenType::UPDATE_RUBBY) == 9);
static_assert(sizeof(ListenType) == 4);

// Stand-in for the game's CellState, which lives above this layer.
enum class Side : std::int32_t { None = 0, User1 = 1, User2 = 2 };

struct Result {
    bool win = true;
    Side state = Side::User1;
};

struct ResultReceiver : Platform::Component {
    std::vector<Result> results;
    void OnFinished(const Payload& value) {
        // A missing or mistyped field falls back to a win for User1. The test payloads therefore
        // include false, None and User2, values that cannot come from these fallbacks.
        results.push_back({value.Field("win").GetOr(true), value.Field("state").GetOr(Side::User1)});
    }
};

class ListenerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() { ResetRuntime(); }
};

TEST_F(ListenerManagerTest, MadeByCodeOnAHolderNamedAfterTheClassAndStartsEmpty) {
    ListenerManager* bus = &ListenerManager::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->gameObject().Name(), "ListenerManager");
    // Instance() creates the component but leaves it uninitialised; Init() is a separate step.
    // Asking for the instance again afterwards must return the same object, not a second bus.
    EXPECT_FALSE(bus->IsInited());
    bus->Init(false);
    EXPECT_TRUE(bus->IsInited());
    EXPECT_EQ(&ListenerManager::Instance(), bus);
    EXPECT_FALSE(bus->HasGroup(ListenType::CELL_CLICKED));
}

TEST_F(ListenerManagerTest, FinishedGameDeliversTheDrawMapToEveryReceiver) {
    ListenerManager& bus = ListenerManager::Instance();
    auto* controller = Platform::GameObject::Create("GameScreen")->AddComponent<ResultReceiver>();
    auto* popup = Platform::GameObject::Create("WinPopup")->AddComponent<ResultReceiver>();
    // Both registrations use the same method. They count as two listeners because the receivers
    // differ, so neither is dropped as a duplicate.
    bus.Register(ListenType::FINISHED_GAME, Listener::Bind(controller, &ResultReceiver::OnFinished));
    bus.Register(ListenType::FINISHED_GAME, Listener::Bind(popup, &ResultReceiver::OnFinished));

    // The draw map differs from both fallbacks in OnFinished(). In the second map win equals its
    // fallback, so there it is User2 that shows the fields were really read.
    bus.Broadcast(ListenType::FINISHED_GAME, Payload::Map{{"win", false}, {"state", Side::None}});
    bus.Broadcast(ListenType::FINISHED_GAME, Payload::Map{{"win", true}, {"state", Side::User2}});

    for (const ResultReceiver* receiver : {controller, popup}) {
        ASSERT_EQ(receiver->results.size(), 2u);
        EXPECT_FALSE(receiver->results[0].win);
        EXPECT_EQ(receiver->results[0].state, Side::None);
        EXPECT_TRUE(receiver->results[1].win);
        EXPECT_EQ(receiver->results[1].state, Side::User2);
    }
}

// A screen destroyed without unregistering must not be called into freed memory;
// the listeners after it still run.
TEST_F(ListenerManagerTest, ListenerOfADestroyedComponentIsSkipped) {
    ListenerManager& bus = ListenerManager::Instance();
    Platform::GameObject* doomedHolder = Platform::GameObject::Create("Doomed");
    auto* doomed = doomedHolder->AddComponent<ResultReceiver>();
    auto* survivor = Platform::GameObject::Create("Survivor")->AddComponent<ResultReceiver>();
    bus.Register(ListenType::FINISHED_GAME, Listener::Bind(doomed, &ResultReceiver::OnFinished));
    bus.Register(ListenType::FINISHED_GAME, Listener::Bind(survivor, &ResultReceiver::OnFinished));

    // Destroys the holder and its component at once, so the receiver is already gone when the
    // broadcast starts while its entry is still registered ahead of the survivor. From here on
    // doomed dangles, which is why only the survivor is examined.
    Platform::GameObject::DestroyImmediate(doomedHolder);
    bus.Broadcast(ListenType::FINISHED_GAME, Payload::Map{{"win", true}, {"state", Side::User1}});
    EXPECT_EQ(survivor->results.size(), 1u);
}

} // namespace
