#include "game/screens/SdkLiveHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "sdk/core/RegisterSdkComponents.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SManager.h"
#include "support/UiFixture.h"

namespace {

class SdkLiveHooksTest : public UiFixture {
protected:
    std::vector<std::string> links;
    int observer = 0;
    SdkLiveHooks hooks;

    void SetUp() override {
        UiFixture::SetUp();
        Platform::Paths::SetPersistentDataPath(prefsFolder);
        InHouseSDK::RegisterSdkComponents();
        Platform::LinkOpener::SetLaunchPrograms(false);
        observer = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { links.push_back(url); });
        Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetRemoteConfigPath(),
                                                 R"({"Developer": {"AppID": "com.example.four", "DeveloperID": "Dev"}})");
    }
    void TearDown() override {
        Platform::LinkOpener::RemoveObserver(observer);
        UiFixture::TearDown();
        Platform::Paths::SetPersistentDataPath("");
    }
};

} // namespace

TEST_F(SdkLiveHooksTest, CallsReachTheSdkOnlyWhileItRuns) {
    hooks.GoToMyStore();  // before start-up: nothing, and no SDK made by the call
    hooks.RateUs(true);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(Find("InHouseSDK.SManager"), nullptr);

    InHouseSDK::SManager* sdk = InHouseSDK::SManager::Instance();
    sdk->Init(false);
    Step();
    hooks.GoToMyStore();
    hooks.GotoRateAppByUrl();
    EXPECT_EQ(links, (std::vector<std::string>{"https://play.google.com/store/apps/dev?id=Dev",
                                               "https://play.google.com/store/apps/details?id=com.example.four"}));
    EXPECT_TRUE(InHouseSDK::SDataManager::IsDoneRatedApp());
    EXPECT_FALSE(hooks.HasLeaderboard());  // no leaderboard service in this run
    hooks.Record("two");                   // no analytics manager: nothing, no crash

    Platform::GameObject::DestroyImmediate(&sdk->gameObject());
    hooks.GoToMyStore();
    hooks.RateUs(true);
    EXPECT_EQ(links.size(), 2u);
}
