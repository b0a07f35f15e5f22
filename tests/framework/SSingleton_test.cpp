#include "framework/SSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/RuntimeReset.h"

using namespace Platform;

namespace Shop {
// A manager made by code when first asked for.
class Manager : public InHouseSDK::SSingleton<Manager> {
public:
    int inits = 0;

protected:
    void OnInited() override { ++inits; }
};
} // namespace Shop

namespace {

class Placed : public InHouseSDK::SSingleton<Placed> {
public:
    int inits = 0;

protected:
    void OnInited() override { ++inits; }
};

class Other : public InHouseSDK::SSingleton<Other> {};

class SSingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
    }
    void TearDown() override { ResetRuntime(); }
};

} // namespace

TEST_F(SSingletonTest, HasInstanceMakesAHolderNamedAfterTheClassWithoutInitialising) {
    // Asking is enough to create the holder here: the query answers true on an empty scene, and
    // the count at the end is still 1.
    EXPECT_TRUE(Shop::Manager::HasInstance());
    Shop::Manager& manager = Shop::Manager::Instance();
    // The holder's name is the qualified class name with a dot in place of the scope operator.
    EXPECT_EQ(manager.gameObject().Name(), "Shop.Manager");
    EXPECT_EQ(manager.inits, 0);
    EXPECT_FALSE(manager.IsInited());
    EXPECT_EQ(&Shop::Manager::Instance(), &manager) << "one instance";
    EXPECT_EQ(Shop::Manager::TryInstance(), &manager);
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 1);
}

TEST_F(SSingletonTest, InitRunsOnInitedOnceUnlessForced) {
    Shop::Manager& manager = Shop::Manager::Instance();
    // Without force only the first call runs the hook, so two calls count 1; the forced call
    // raises it to 2.
    manager.Init(false);
    manager.Init(false);
    EXPECT_EQ(manager.inits, 1);
    manager.Init(true);
    EXPECT_EQ(manager.inits, 2);
}

TEST_F(SSingletonTest, PlacedCopyWithoutTheFlagDoesNothingAtCreationAndIsFound) {
    GameObject* holder = GameObject::Create("placed here");
    // AlreadyCreated keeps its default here, so the component does not set itself up.
    Placed* placed = holder->AddComponent<Placed>();
    EXPECT_EQ(placed->inits, 0);
    EXPECT_EQ(Placed::TryInstance(), placed) << "the checked lookup finds a placed copy";
    EXPECT_EQ(&Placed::Instance(), placed);
    EXPECT_EQ(holder->Name(), "placed here") << "a found copy keeps its name";
}

TEST_F(SSingletonTest, TryInstanceNeverMakesOne) {
    EXPECT_EQ(Shop::Manager::TryInstance(), nullptr);
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 0);
    Shop::Manager& made = Shop::Manager::Instance();
    EXPECT_EQ(Shop::Manager::TryInstance(), &made);
}

TEST_F(SSingletonTest, AfterDestructionTheClassHandsOutNothingAndOthersAreUnaffected) {
    Shop::Manager& manager = Shop::Manager::Instance();
    Other& other = Other::Instance();
    // Destroys the holder at once instead of at the end of a frame, so the lookups below already
    // see the class as ended.
    GameObject::DestroyImmediate(&manager.gameObject());

    EXPECT_EQ(Shop::Manager::TryInstance(), nullptr);
    EXPECT_FALSE(Shop::Manager::HasInstance());
    try {
        // The result is a reference and cannot express absence, so a refusal has to be an
        // exception.
        Shop::Manager::Instance();
        FAIL() << "Instance() handed out a destroyed manager";
    } catch (const InHouseSDK::SingletonUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("Shop.Manager is gone"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("TryInstance"), std::string::npos) << "names the checked form";
    }
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 0) << "nothing re-created while closing";
    EXPECT_EQ(&Other::Instance(), &other);
}

TEST_F(SSingletonTest, LookupsOffTheMainThreadHandOutNothing) {
    Shop::Manager& manager = Shop::Manager::Instance();
    // Starts as a valid pointer, and has as true, so the null and false seen later must come from
    // the worker's calls.
    Shop::Manager* tried = &manager;
    bool has = true;
    std::string thrown;
    std::thread worker([&] {
        tried = Shop::Manager::TryInstance();
        has = Shop::Manager::HasInstance();
        // An exception that left the thread function would end the process, so its text is carried
        // out in a string.
        try {
            Shop::Manager::Instance();
        } catch (const InHouseSDK::SingletonUnavailable& e) {
            thrown = e.what();
        }
    });
    worker.join();
    EXPECT_EQ(tried, nullptr);
    EXPECT_FALSE(has);
    EXPECT_NE(thrown.find("off the main thread"), std::string::npos) << thrown;
    // A refusal on another thread does not mark the class as gone.
    EXPECT_EQ(&Shop::Manager::Instance(), &manager) << "the main thread still has it";
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 1);
}

TEST_F(SSingletonTest, ReloadingTheStartSceneKeepsTheFirstPrePlacedCopies) {
    SceneManager::RegisterScene("start", [](Scene&) {
        GameObject* layer = GameObject::Create("Layers");
        GameObject* holder = GameObject::Create("placed", layer);
        // The flag is set only after AddComponent has returned, yet inits is 1 once the load is
        // done, so the setup cannot depend on reading it inside AddComponent.
        holder->AddComponent<Placed>()->AlreadyCreated = true;
    });
    SceneManager::LoadScene("start");
    Placed* first = SceneManager::FindObjectOfType<Placed>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1) << "sets itself up at creation";
    // Built under Layers but moved to the root, so it is no longer tied to that parent when the
    // scene is loaded again.
    EXPECT_EQ(first->gameObject().Parent(), nullptr) << "moved to the top level";
    EXPECT_EQ(first->gameObject().Name(), "(anonymous namespace).Placed");

    // The second load builds another Placed. That newcomer is removed, and the first one stays
    // with its single setup.
    SceneManager::LoadScene("start");
    EXPECT_EQ(SceneManager::CountObjectsOfType<Placed>(), 1);
    EXPECT_EQ(SceneManager::FindObjectOfType<Placed>(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(&Placed::Instance(), first) << "the duplicate's destruction does not end the class";
}
