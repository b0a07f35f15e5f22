#include "framework/SSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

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
        InHouseSDK::SingletonRegistry::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        InHouseSDK::SingletonRegistry::ResetAll();
    }
};

} // namespace

TEST_F(SSingletonTest, HasInstanceMakesAHolderNamedAfterTheClassWithoutInitialising) {
    EXPECT_TRUE(Shop::Manager::HasInstance());
    Shop::Manager* manager = Shop::Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().Name(), "Shop.Manager");
    EXPECT_EQ(manager->inits, 0);
    EXPECT_FALSE(manager->IsInited());
    EXPECT_EQ(Shop::Manager::Instance(), manager) << "one instance";
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 1);
}

TEST_F(SSingletonTest, InitRunsOnInitedOnceUnlessForced) {
    Shop::Manager* manager = Shop::Manager::Instance();
    manager->Init(false);
    manager->Init(false);
    EXPECT_EQ(manager->inits, 1);
    manager->Init(true);
    EXPECT_EQ(manager->inits, 2);
}

TEST_F(SSingletonTest, PlacedCopyWithoutTheFlagDoesNothingAtCreationAndIsFound) {
    GameObject* holder = GameObject::Create("placed here");
    Placed* placed = holder->AddComponent<Placed>();
    EXPECT_EQ(placed->inits, 0);
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(holder->Name(), "placed here") << "a found copy keeps its name";
}

TEST_F(SSingletonTest, AfterDestructionTheClassHandsOutNothingAndOthersAreUnaffected) {
    Shop::Manager* manager = Shop::Manager::Instance();
    ASSERT_NE(Other::Instance(), nullptr);
    GameObject::DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(Shop::Manager::Instance(), nullptr);
    EXPECT_FALSE(Shop::Manager::HasInstance());
    EXPECT_EQ(SceneManager::CountObjectsOfType<Shop::Manager>(), 0) << "nothing re-created while closing";
    EXPECT_NE(Other::Instance(), nullptr);
}

TEST_F(SSingletonTest, ReloadingTheStartSceneKeepsTheFirstPrePlacedCopies) {
    SceneManager::RegisterScene("start", [](Scene&) {
        GameObject* layer = GameObject::Create("Layers");
        GameObject* holder = GameObject::Create("placed", layer);
        holder->AddComponent<Placed>()->AlreadyCreated = true;
    });
    SceneManager::LoadScene("start");
    Placed* first = SceneManager::FindObjectOfType<Placed>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1) << "sets itself up at creation";
    EXPECT_EQ(first->gameObject().Parent(), nullptr) << "moved to the top level";
    EXPECT_EQ(first->gameObject().Name(), "(anonymous namespace).Placed");

    SceneManager::LoadScene("start");
    EXPECT_EQ(SceneManager::CountObjectsOfType<Placed>(), 1);
    EXPECT_EQ(SceneManager::FindObjectOfType<Placed>(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(Placed::Instance(), first) << "the duplicate's destruction does not end the class";
}
