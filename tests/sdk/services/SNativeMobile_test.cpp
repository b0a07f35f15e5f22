#include "sdk/services/SNativeMobile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/LinkOpener.h"
#include "sdk/SdkFixture.h"

using InHouseSDK::SDataManager;
using InHouseSDK::SNativeMobile;

namespace {

class SNativeMobileTest : public SdkFixture {
protected:
    std::vector<std::string> links;
    int observer = 0;
    SNativeMobile* native = nullptr;
    InHouseSDK::SDataModel model;

    void SetUp() override {
        SdkFixture::SetUp();
        Platform::LinkOpener::SetLaunchPrograms(false);
        observer = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { links.push_back(url); });
        model.Developer.AppID = "com.example.four";
        model.Developer.DeveloperID = "Example+Games";
        native = Platform::GameObject::Create("native")->AddComponent<SNativeMobile>();
        native->Init(&model);
    }
    void TearDown() override {
        Platform::LinkOpener::RemoveObserver(observer);
        SdkFixture::TearDown();
    }
};

} // namespace

TEST_F(SNativeMobileTest, StoreAddressesAreBuiltFromTheConfiguration) {
    EXPECT_EQ(SNativeMobile::GetAppUrl("com.example.other"),
              "https://play.google.com/store/apps/details?id=com.example.other");
    EXPECT_EQ(native->GetDeveloperUrl(), "https://play.google.com/store/apps/dev?id=Example+Games");
    EXPECT_EQ(SNativeMobile::GetRateAppUrl("com.example.four"), "market://details?id=com.example.four");
}

TEST_F(SNativeMobileTest, TheRatingPageMarksTheGameRatedAndOpensTheStorePage) {
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    native->GotoRateAppByUrl();
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
    native->GotoUrlFeedback();
    native->GoToMyStore();
    EXPECT_EQ(links, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.four",
                                               "https://play.google.com/store/apps/details?id=com.example.four",
                                               "https://play.google.com/store/apps/dev?id=Example+Games"}));
}

TEST_F(SNativeMobileTest, LanguageAndOrientationFollowTheConfigurationAndDefaultToEnglishPortrait) {
    EXPECT_TRUE(native->IsEN());
    EXPECT_TRUE(native->IsVertical());
    model.App.ApplyLang = 0;
    model.App.IsVertical = 0;
    EXPECT_FALSE(native->IsEN());
    EXPECT_FALSE(native->IsVertical());
    native->Init(nullptr);
    EXPECT_TRUE(native->IsEN());
    EXPECT_TRUE(native->IsVertical());
    EXPECT_FALSE(native->IsTablet());
    EXPECT_TRUE(native->IsDoneMoreApp());
}
